/*
 * Turns the command line into HostOptions, driven by the kOptions table. ParseHostOptions splits
 * each argument into a name and a value, FindOption looks up the row, and the row's apply function
 * checks and stores the value or returns the text of a usage error. The first error ends the loop;
 * only without one does Settle check combinations and fill in the defaults that depend on several
 * options. HostUsage builds the help from the same table.
 */
#include "host/logic/host_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ascii.h"
#include "base/printable.h"
#include "presets/safe_names.h"

namespace {

// The largest drawing area a Direct3D 9 back buffer is asked for; anything
// bigger is a typing error, not a screen.
constexpr long kMaxDimension = 16384;
// Must stay within the range of int, because ParseCount narrows an accepted long to int.
constexpr long kMaxCount = 1000000000;
// This limit and the next are also spelled out in the error texts of kOptions, which have to
// change with them.
constexpr long kMaxFpsLimit = 1000;
constexpr long kMaxSamples = 16;

// Accepts a whole decimal number from minimum to maximum, both included, and leaves `out`
// untouched on failure. Text without digits is refused too: strtol then leaves `end` at the start,
// where *end is not the terminator.
bool ParseCount(const char* text, long minimum, long maximum, int& out)
{
    if (!text || !*text)
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" has trailing text. The width may already be stored when the height is refused;
// the caller then returns an error.
bool ParseSize(const char* text, int& width, int& height)
{
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    std::string w(text, x);
    return ParseCount(w.c_str(), 1, kMaxDimension, width) && ParseCount(x + 1, 1, kMaxDimension, height);
}

bool ParseMinutes(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", hence the isfinite test. Zero is refused because Settle
    // takes 0.0 to mean that no time was given.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0.0 || value > 100000.0)
        return false;
    out = value;
    return true;
}

// Seconds from 0 to 60, as whole milliseconds.
bool ParseGrace(const char* text, int& ms)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0.0 || value > 60.0)
        return false;
    // Rounds instead of truncating, so that a product a hair below a whole number does not lose a
    // millisecond; "1.5" gives 1500.
    ms = static_cast<int>(std::lround(value * 1000.0));
    return true;
}

// One row per option: its name, the word for its value (none: a flag),
// its line of help, and what it does. The usage, the dispatch and the check
// for unknown options all come from this table, in its order.
struct OptionSpec {
    const char* name;
    const char* value;  // null: a flag, which takes no value
    const char* help;
    // Applies the option; returns a usage error, or an empty string. A
    // flag's `value` is null.
    std::string (*apply)(HostOptions& o, const char* value);
};

// Builds the usage error for a refused value, such as "bad size '0x5': expected WxH, each 1 to
// 16384". Neither `what` nor `value` may be null.
std::string Bad(const char* what, const char* value, const char* expected = nullptr)
{
    return std::string("bad ") + what + " '" + value + "'" + (expected ? std::string(": expected ") + expected : "");
}

// The apply functions rely on ParseHostOptions: a row with a value word is never called with a
// null or empty string. The lambdas capture nothing, which is what lets them convert to plain
// function pointers. An option given twice keeps its last accepted value.
const OptionSpec kOptions[] = {
    {"--addon", "DIR", "add-on folder holding glomera.dll (default ../addon/screensaver.glomera)",
     [](HostOptions& o, const char* v) {
         o.addonDir = v;
         return std::string();
     }},
    {"--home", "DIR", "directory behind special://home/ (default %APPDATA%/vumo)",
     [](HostOptions& o, const char* v) {
         o.homeDir = v;
         return std::string();
     }},
    {"--vumo-dir", "DIR", "directory behind special://vumo/ (default the host's folder)",
     [](HostOptions& o, const char* v) {
         o.vumoDir = v;
         return std::string();
     }},
    {"--size", "WxH", "drawing area (default 1280x720; in full screen, the screen's size)",
     [](HostOptions& o, const char* v) {
         if (!ParseSize(v, o.width, o.height))
             return Bad("size", v, "WxH, each 1 to 16384");
         // Typing the default size leaves the same numbers as typing nothing, so the choice is
         // recorded separately.
         o.sizeGiven = true;
         return std::string();
     }},
    {"--window", nullptr, "draw in a window (the default)",
     [](HostOptions& o, const char*) {
         // Since a window is the default, this is kept so that Settle can refuse it together with
         // --fullscreen.
         o.windowGiven = true;
         return std::string();
     }},
    {"--fullscreen", nullptr, "draw in a borderless window over the whole screen",
     [](HostOptions& o, const char*) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--end-on-mouse", nullptr, "moving the mouse ends the run (the default in full screen)",
     [](HostOptions& o, const char*) {
         // This option and --ignore-mouse write the same field and Settle does not compare them,
         // so the later one on the command line wins.
         o.mouseEnds = MouseEnds::Yes;
         return std::string();
     }},
    {"--ignore-mouse", nullptr, "only a key, a click or closing ends the run (the default in a window)",
     [](HostOptions& o, const char*) {
         o.mouseEnds = MouseEnds::No;
         return std::string();
     }},
    {"--mouse-grace", "S", "seconds after the first frame in which the mouse does not end it (default 1)",
     [](HostOptions& o, const char* v) {
         return ParseGrace(v, o.mouseGraceMs) ? std::string() : Bad("grace period", v, "0 to 60 seconds");
     }},
    {"--fps-limit", "N", "present at most N frames per second (default: the display's rate)",
     [](HostOptions& o, const char* v) {
         // The minimum of 1 matters to Settle, which reads any fpsLimit above 0 as a request for
         // limited pacing.
         return ParseCount(v, 1, kMaxFpsLimit, o.fpsLimit) ? std::string() : Bad("frame rate limit", v, "1 to 1000");
     }},
    {"--uncapped", nullptr, "present as fast as the device can, for benchmarks",
     [](HostOptions& o, const char*) {
         o.pacing = Pacing::Uncapped;
         return std::string();
     }},
    {"--fps", nullptr, "draw frames per second, RenderFrame times, vertices and the preset",
     [](HostOptions& o, const char*) {
         o.fpsOverlay = true;
         return std::string();
     }},
    {"--msaa", "N", "N samples per pixel (2 to 16), when the device offers them",
     [](HostOptions& o, const char* v) {
         return ParseCount(v, 2, kMaxSamples, o.msaa) ? std::string() : Bad("sample count", v, "2 to 16");
     }},
    {"--frames", "N", "frames to draw; 0 = until a key, a click or close (default 0)",
     [](HostOptions& o, const char* v) {
         if (!ParseCount(v, 0, kMaxCount, o.frames))
             return Bad("frame count", v);
         // Zero is a valid count, so the number alone cannot show that the option was used. Settle
         // needs to know: "--runs 3 --frames 0" keeps 0, while "--runs 3" alone gets the default.
         o.framesGiven = true;
         return std::string();
     }},
    {"--minutes", "M", "run for M minutes instead of a frame count",
     [](HostOptions& o, const char* v) {
         return ParseMinutes(v, o.minutes) ? std::string() : Bad("minutes", v, "a positive number");
     }},
    {"--capture", "DIR", "write frames as DIR/frame-NNNNNN.png",
     [](HostOptions& o, const char* v) {
         o.captureDir = v;
         return std::string();
     }},
    {"--capture-every", "N", "capture every Nth frame (default 1)",
     [](HostOptions& o, const char* v) {
         return ParseCount(v, 1, kMaxCount, o.captureEvery) ? std::string() : Bad("capture interval", v, "1 or more");
     }},
    {"--list-presets", nullptr, "print the module's settings; runs only if --frames is given too",
     [](HostOptions& o, const char*) {
         o.listPresets = true;
         return std::string();
     }},
    {"--preset", "NAME|INDEX", "select a preset after Create (names in any case)",
     [](HostOptions& o, const char* v) {
         o.preset = v;
         return std::string();
     }},
    {"--runs", "N", "N complete runs in one process, cycling through the presets",
     [](HostOptions& o, const char* v) {
         // At least 1, because 0 stands for a plain run without this option.
         return ParseCount(v, 1, kMaxCount, o.runs) ? std::string() : Bad("run count", v, "1 or more");
     }},
    {"--unmask-fp", nullptr, "unmask FP exceptions around every call into the module",
     [](HostOptions& o, const char*) {
         o.unmaskFp = true;
         return std::string();
     }},
    {"--perturb-state", nullptr, "change device state between calls into the module",
     [](HostOptions& o, const char*) {
         o.perturbState = true;
         return std::string();
     }},
    {"--report-resources", nullptr, "print private memory and device references at each phase",
     [](HostOptions& o, const char*) {
         o.reportResources = true;
         return std::string();
     }},
    {"--report-every", "N", "with --report-resources, also after every Nth frame",
     [](HostOptions& o, const char* v) {
         return ParseCount(v, 1, kMaxCount, o.reportEvery) ? std::string() : Bad("report interval", v, "1 or more");
     }},
    {"--trace", "FILE", "write every device call of the module to FILE",
     [](HostOptions& o, const char* v) {
         o.traceFile = v;
         return std::string();
     }},
    {"--preset-file", "PATH", "show the preset file PATH as the add-on's only preset",
     [](HostOptions& o, const char* v) {
         // The module lists the file under this name and would refuse it
         // as the catalogue refuses any such name: say so instead of a run
         // that quietly shows the defaults.
         const std::string name = PresetEntryName(v);
         // The test is on the name without folders and extension, so "presets/CON.xml" is judged
         // as "CON" and "presets/.xml" as an empty name.
         if (!IsSafeResourceName(name.c_str(), ResourceName::PresetName))
             return "bad preset file '" + Printable(v) + "': the module refuses the preset name '" + Printable(name) +
                    "' (empty, only dots or spaces, a byte file names may not hold, or a device name such as CON)";
         o.presetFile = v;
         return std::string();
     }},
    {"--textures", "DIR", "textures from DIR first (default with --preset-file: textures/ beside its presets/)",
     [](HostOptions& o, const char* v) {
         o.texturesDir = v;
         return std::string();
     }},
    {"--watch", nullptr, "start the module again when its preset or a texture it names changes",
     [](HostOptions& o, const char*) {
         o.watch = true;
         return std::string();
     }},
    {"--help", nullptr, "this text",
     [](HostOptions& o, const char*) {
         // Parsing goes on after this, so an unknown option later on the line still produces an
         // error.
         o.help = true;
         return std::string();
     }},
    {"--version", nullptr, "print the version and exit",
     [](HostOptions& o, const char*) {
         o.version = true;
         return std::string();
     }},
};

// The column at which the help of every option starts.
constexpr size_t kHelpColumn = 23;

// Finds the row whose name matches exactly, with case significant and no abbreviations; null means
// unknown. The short form -h is translated here and has no row, so the usage does not list it.
const OptionSpec* FindOption(const std::string& name)
{
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionSpec& row : kOptions)
        if (wanted == row.name)
            return &row;
    return nullptr;
}

// The options that exclude each other, and the defaults that depend on
// others, once every option is read.
std::string Settle(HostOptions& o)
{
    // Tests framesGiven and not the count, so "--frames 0 --minutes 5" is refused as well.
    if (o.framesGiven && o.minutes > 0.0)
        return "--frames and --minutes exclude each other";
    if (!o.preset.empty() && o.runs > 0)
        return "--preset and --runs exclude each other: --runs cycles through every preset";
    if (o.watch && o.runs > 0)
        return "--watch and --runs exclude each other: --watch restarts one run on its own preset";
    if (!o.presetFile.empty() && !o.preset.empty())
        return "--preset-file and --preset exclude each other: the file is the only preset";
    if (o.fullscreen && o.windowGiven)
        return "--fullscreen and --window exclude each other";
    if (o.fpsLimit > 0 && o.pacing == Pacing::Uncapped)
        return "--fps-limit and --uncapped exclude each other";
    // Set only after the conflict check above; storing it while reading --fps-limit would
    // overwrite Uncapped and hide the contradiction.
    if (o.fpsLimit > 0)
        o.pacing = Pacing::Limit;
    // Without this, several runs would each keep a count of 0, which means waiting for input. A
    // given time or an explicit count, even 0, is left alone.
    if (o.runs > 0 && !o.framesGiven && o.minutes == 0.0)
        o.frames = kDefaultFramesPerRun;
    return std::string();
}

}  // namespace

// The text is built on the first call and kept in a static string, so the returned pointer stays
// valid for later callers and must not be freed.
const char* HostUsage()
{
    static const std::string usage = [] {
        std::string text = "usage: glomera-host [options]\n";
        for (const OptionSpec& row : kOptions) {
            std::string left = row.name;
            if (row.value)
                left += std::string(" ") + row.value;
            // Pads the left part to the help column: "--window" grows from 8 to 23 characters. One
            // too long for the column would still get a single space and not be cut.
            left.resize(std::max(left.size() + 1, kHelpColumn), ' ');
            text += "  " + left + row.help + "\n";
        }
        return text;
    }();
    return usage.c_str();
}

// Reads from argv[1] on and returns either settled options or an error. With an error the options
// may be partly filled in, as earlier arguments have already been applied.
OptionsResult ParseHostOptions(int argc, char** argv)
{
    OptionsResult result;
    for (int i = 1; i < argc && result.error.empty(); ++i) {
        std::string name = argv[i];
        // "--name=value" carries its value with it, whatever it looks like.
        const char* value = nullptr;
        const size_t equals = name.find('=');
        if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            // Points into argv, not into `name`, so shortening the name below leaves it intact.
            // Only the first equals sign splits: "--trace=a=b" has the value "a=b".
            value = argv[i] + equals + 1;
            name.resize(equals);
        }
        const OptionSpec* row = FindOption(name);
        if (!row) {
            result.error = "unknown option '" + name + "'";
        } else if (!row->value) {
            // "--watch=" is refused too, since its value is empty but not null.
            result.error = value ? "option " + name + " takes no value" : row->apply(result.options, nullptr);
        } else {
            // The next argument is taken unless it starts with two dashes, so "--home --fps"
            // reports a missing value instead of swallowing the flag. A single dash passes:
            // "--frames -1" reaches ParseCount and is refused there. A value that does start with
            // two dashes needs the equals form.
            if (!value && i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                value = argv[++i];
            // An empty value, as in "--preset=", is as missing as none.
            result.error = value && *value ? row->apply(result.options, value) : "option " + name + " needs a value";
        }
    }
    // Waits for the whole line, so that the order of the options does not affect which
    // combinations are refused.
    if (result.error.empty())
        result.error = Settle(result.options);
    return result;
}

// Reduces a path to its file name without the .xml ending: "presets\Foo.XML" gives "Foo". Both
// kinds of slash count as separators, just one ending is removed, and a path ending in a slash
// gives an empty name.
std::string PresetEntryName(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // The length test comes first because size() - 4 would wrap around for a shorter name and make
    // substr throw.
    if (name.size() >= 4 && AsciiEqualsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".xml"))
        name.resize(name.size() - 4);
    return name;
}
