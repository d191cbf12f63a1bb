#include "host/logic/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The largest drawing area a Direct3D 9 back buffer is asked for; anything
// bigger is a typing error, not a screen.
constexpr long kMaxDimension = 16384;
constexpr long kMaxCount = 1000000000;
constexpr long kMaxFpsLimit = 1000;
constexpr long kMaxSamples = 16;

bool ParseCount(const char* text, long minimum, long maximum, int& out)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum)
        return false;
    out = static_cast<int>(value);
    return true;
}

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
    ms = static_cast<int>(std::lround(value * 1000.0));
    return true;
}

}  // namespace

const char* HostUsage()
{
    return "usage: glomera-host [options]\n"
           "  --addon DIR            add-on folder holding glomera.dll (default ../addon/screensaver.glomera)\n"
           "  --home DIR             directory behind special://home/ (default %APPDATA%/vumo)\n"
           "  --vumo-dir DIR         directory behind special://vumo/ (default the host's folder)\n"
           "  --size WxH             drawing area (default 1280x720; in full screen, the screen's size)\n"
           "  --window               draw in a window (the default)\n"
           "  --fullscreen           draw in a borderless window over the whole screen\n"
           "  --end-on-mouse         moving the mouse ends the run (the default in full screen)\n"
           "  --ignore-mouse         only a key, a click or closing ends the run (the default in a window)\n"
           "  --mouse-grace S        seconds after the first frame in which the mouse does not end it (default 1)\n"
           "  --fps-limit N          present at most N frames per second (default: the display's rate)\n"
           "  --uncapped             present as fast as the device can, for benchmarks\n"
           "  --fps                  draw frames per second, RenderFrame times, vertices and the preset\n"
           "  --msaa N               N samples per pixel (2 to 16), when the device offers them\n"
           "  --frames N             frames to draw; 0 = until a key, a click or close (default 0)\n"
           "  --minutes M            run for M minutes instead of a frame count\n"
           "  --capture DIR          write frames as DIR/frame-NNNNNN.png\n"
           "  --capture-every N      capture every Nth frame (default 1)\n"
           "  --list-presets         print the module's settings; runs only if --frames is given too\n"
           "  --preset NAME|INDEX    select a preset after Create (names in any case)\n"
           "  --runs N               N complete runs in one process, cycling through the presets\n"
           "  --unmask-fp            unmask FP exceptions around every call into the module\n"
           "  --perturb-state        change device state between calls into the module\n"
           "  --report-resources     print private memory and device references at each phase\n"
           "  --report-every N       with --report-resources, also after every Nth frame\n"
           "  --trace FILE           write every device call of the module to FILE\n"
           "  --preset-file PATH     show the preset file PATH as the add-on's only preset\n"
           "  --watch                start the module again when its preset or a texture it names changes\n"
           "  --help                 this text\n"
           "  --version              print the version and exit\n";
}

OptionsResult ParseHostOptions(int argc, char** argv)
{
    OptionsResult result;
    HostOptions& o = result.options;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    bool windowGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name=value" carries its value with it, whatever it looks like.
        std::string attached;
        bool hasAttached = false;
        const size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
            hasAttached = true;
        }

        bool flag = true;
        if (arg == "--list-presets")
            o.listPresets = true;
        else if (arg == "--unmask-fp")
            o.unmaskFp = true;
        else if (arg == "--perturb-state")
            o.perturbState = true;
        else if (arg == "--report-resources")
            o.reportResources = true;
        else if (arg == "--watch")
            o.watch = true;
        else if (arg == "--fullscreen")
            o.fullscreen = true;
        else if (arg == "--window")
            windowGiven = true;
        else if (arg == "--end-on-mouse")
            o.mouseEnds = MouseEnds::Yes;
        else if (arg == "--ignore-mouse")
            o.mouseEnds = MouseEnds::No;
        else if (arg == "--uncapped")
            o.pacing = Pacing::Uncapped;
        else if (arg == "--fps")
            o.fpsOverlay = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else
            flag = false;
        if (flag) {
            if (hasAttached)
                return fail("option " + arg + " takes no value");
            continue;
        }

        if (arg != "--addon" && arg != "--home" && arg != "--vumo-dir" && arg != "--size" && arg != "--frames" &&
            arg != "--minutes" && arg != "--runs" && arg != "--capture" && arg != "--capture-every" &&
            arg != "--report-every" && arg != "--preset" && arg != "--trace" && arg != "--fps-limit" &&
            arg != "--msaa" && arg != "--mouse-grace" && arg != "--preset-file")
            return fail("unknown option '" + arg + "'");
        const char* value = nullptr;
        if (hasAttached)
            value = argv[i] + equals + 1;
        else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
            value = argv[++i];
        if (!value)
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
        else if (arg == "--preset-file")
            o.presetFile = value;
        else if (arg == "--size") {
            if (!ParseSize(value, o.width, o.height))
                return fail("bad size '" + std::string(value) + "': expected WxH, each 1 to 16384");
            o.sizeGiven = true;
        } else if (arg == "--frames") {
            if (!ParseCount(value, 0, kMaxCount, o.frames))
                return fail("bad frame count '" + std::string(value) + "'");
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
        } else if (arg == "--fps-limit") {
            if (!ParseCount(value, 1, kMaxFpsLimit, o.fpsLimit))
                return fail("bad frame rate limit '" + std::string(value) + "': expected 1 to 1000");
        } else if (arg == "--mouse-grace") {
            if (!ParseGrace(value, o.mouseGraceMs))
                return fail("bad grace period '" + std::string(value) + "': expected 0 to 60 seconds");
        } else if (arg == "--msaa") {
            if (!ParseCount(value, 2, kMaxSamples, o.msaa))
                return fail("bad sample count '" + std::string(value) + "': expected 2 to 16");
        }
    }
    if (o.framesGiven && o.minutes > 0.0)
        return fail("--frames and --minutes exclude each other");
    if (o.preset.empty() == false && o.runs > 0)
        return fail("--preset and --runs exclude each other: --runs cycles through every preset");
    if (o.watch && o.runs > 0)
        return fail("--watch and --runs exclude each other: --watch restarts one run on its own preset");
    if (!o.presetFile.empty() && !o.preset.empty())
        return fail("--preset-file and --preset exclude each other: the file is the only preset");
    if (o.fullscreen && windowGiven)
        return fail("--fullscreen and --window exclude each other");
    if (o.fpsLimit > 0 && o.pacing == Pacing::Uncapped)
        return fail("--fps-limit and --uncapped exclude each other");
    if (o.fpsLimit > 0)
        o.pacing = Pacing::Limit;
    if (o.runs > 0 && !o.framesGiven && o.minutes == 0.0)
        o.frames = kDefaultFramesPerRun;
    return result;
}
