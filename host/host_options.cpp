/*
 * Turns the command line into a HostOptions value or a single error message. Arguments are read
 * from left to right: flags are set at once, while other options take the next argument as their
 * value and check it. Rules that involve two options wait until the loop is over, so the order of
 * options does not matter to them. Parsing stops at the first error.
 */
#include "host/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The largest drawing area a Direct3D 9 back buffer is asked for; anything
// bigger is a typing error, not a screen.
constexpr long kMaxDimension = 16384;
// Fits an int, so the narrowing cast in ParseCount loses nothing.
constexpr long kMaxCount = 1000000000;

// Accepts a whole decimal number within the two limits and leaves `out` untouched otherwise.
bool ParseCount(const char* text, long minimum, long maximum, int& out)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // `end` must reach the terminator: "12abc" stops at 'a' and "abc" at its start, so both are
    // refused. errno catches numbers too large for a long.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Splits at the first 'x'. "1280x720" gives 1280 and 720; "1280x720x2" fails because the height
// text "720x2" does not end after its digits. With "800x0" the width is already written when the
// height fails, so the outputs count only on true.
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
    // strtod also reads "inf" and "nan", and a NaN would slip past both range comparisons, hence
    // the isfinite test. Fractions such as "1.5" are accepted.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0.0 || value > 100000.0)
        return false;
    out = value;
    return true;
}

}  // namespace

const char* HostUsage()
{
    return "usage: glomera-host [options]\n"
           "  --addon DIR            add-on folder holding glomera.dll (default ../addon/screensaver.glomera)\n"
           "  --home DIR             directory behind special://home/ (default %APPDATA%/vumo)\n"
           "  --vumo-dir DIR         directory behind special://vumo/ (default the host's folder)\n"
           "  --size WxH             drawing area (default 1280x720)\n"
           "  --frames N             frames to draw; 0 = until a key, a click or close (default 0)\n"
           "  --minutes M            run for M minutes instead of a frame count\n"
           "  --capture DIR          write frames as DIR/frame-NNNNNN.png\n"
           "  --capture-every N      capture every Nth frame (default 1)\n"
           "  --list-presets         print the module's settings; runs only if --frames is given too\n"
           "  --preset NAME|INDEX    select a preset after Create\n"
           "  --runs N               N complete runs in one process, cycling through the presets\n"
           "  --unmask-fp            unmask FP exceptions around every call into the module\n"
           "  --perturb-state        change device state between calls into the module\n"
           "  --report-resources     print private memory and device references at each phase\n"
           "  --report-every N       with --report-resources, also after every Nth frame\n"
           "  --trace FILE           write every device call of the module to FILE\n"
           "  --help                 this text\n"
           "  --version              print the version and exit\n";
}

// Help and version only set their flags; parsing goes on, so an unknown option after --help is
// still an error. A repeated option keeps its last value.
OptionsResult ParseHostOptions(int argc, char** argv)
{
    OptionsResult result;
    HostOptions& o = result.options;
    // Returns a copy of the result, with whatever options were read before the error.
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Moves `i` past the value so that the loop does not read it as an option. The next
        // argument is taken whatever it looks like, even if it starts with "--".
        auto needValue = [&]() -> bool {
            if (!value)
                return false;
            ++i;
            return true;
        };
        bool flag = true;
        if (arg == "--list-presets")
            o.listPresets = true;
        else if (arg == "--unmask-fp")
            o.unmaskFp = true;
        else if (arg == "--perturb-state")
            o.perturbState = true;
        else if (arg == "--report-resources")
            o.reportResources = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else
            flag = false;
        if (flag)
            continue;

        // Checked before the value is asked for, so a misspelt last option is reported as unknown
        // and not as lacking a value. A new option with a value has to be added both here and to
        // the chain below; if it were only here, its value would be swallowed without effect.
        if (arg != "--addon" && arg != "--home" && arg != "--vumo-dir" && arg != "--size" && arg != "--frames" &&
            arg != "--minutes" && arg != "--runs" && arg != "--capture" && arg != "--capture-every" &&
            arg != "--report-every" && arg != "--preset" && arg != "--trace")
            return fail("unknown option '" + arg + "'");
        if (!needValue())
            return fail("option " + arg + " needs a value");

        if (arg == "--addon")
            o.addonDir = value;
        else if (arg == "--home")
            o.homeDir = value;
        else if (arg == "--vumo-dir")
            o.vumoDir = value;
        else if (arg == "--capture")
            o.captureDir = value;
        else if (arg == "--preset")
            o.preset = value;
        else if (arg == "--trace")
            o.traceFile = value;
        else if (arg == "--size") {
            // The message spells out the limit, so it must be changed together with kMaxDimension.
            if (!ParseSize(value, o.width, o.height))
                return fail("bad size '" + std::string(value) + "': expected WxH, each 1 to 16384");
        } else if (arg == "--frames") {
            if (!ParseCount(value, 0, kMaxCount, o.frames))
                return fail("bad frame count '" + std::string(value) + "'");
            // Needed because 0 is a valid frame count and cannot stand for "not given".
            o.framesGiven = true;
        } else if (arg == "--minutes") {
            if (!ParseMinutes(value, o.minutes))
                return fail("bad minutes '" + std::string(value) + "': expected a positive number");
        } else if (arg == "--runs") {
            if (!ParseCount(value, 1, kMaxCount, o.runs))
                return fail("bad run count '" + std::string(value) + "': expected 1 or more");
        } else if (arg == "--report-every") {
            if (!ParseCount(value, 1, kMaxCount, o.reportEvery))
                return fail("bad report interval '" + std::string(value) + "': expected 1 or more");
        } else if (arg == "--capture-every") {
            if (!ParseCount(value, 1, kMaxCount, o.captureEvery))
                return fail("bad capture interval '" + std::string(value) + "': expected 1 or more");
        }
    }
    // ParseMinutes refuses zero, so a positive value shows that --minutes was given.
    if (o.framesGiven && o.minutes > 0.0)
        return fail("--frames and --minutes exclude each other");
    if (o.preset.empty() == false && o.runs > 0)
        return fail("--preset and --runs exclude each other: --runs cycles through every preset");
    // Without a length of its own, a run would use the frame default, which the usage text
    // describes as lasting until a key, a click or close. "--runs 3" therefore gets
    // kDefaultFramesPerRun, while "--runs 3 --frames 0" keeps its explicit 0.
    if (o.runs > 0 && !o.framesGiven && o.minutes == 0.0)
        o.frames = kDefaultFramesPerRun;
    return result;
}
