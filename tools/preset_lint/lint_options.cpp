/*
 * Turns the argument list into a LintCommand in one pass from left to right. The first usage error
 * ends the pass with a message in error, so later arguments are not looked at. What depends on the
 * whole line, the details flag and the need for a file, is settled after the loop.
 */
#include "tools/preset_lint/lint_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Beyond this a run stops being a check: 100 000 frames are 28 minutes of
// the screensaver at 60 frames a second.
constexpr long kMaxFrames = 100000;

}  // namespace

const char* LintUsage()
{
    // The default of 2000 is written out here, apart from kDefaultSimulationFrames, so the two
    // must be changed together.
    return "usage: preset-lint [options] FILE...\n"
           "Checks preset files the way the module reads them and runs each preset's\n"
           "animation through the module's polygoniser.\n"
           "  --frames N       frames to simulate (default 2000; 0: no simulation)\n"
           "  --textures DIR   the add-on's textures folder (default: found from each\n"
           "                   preset's path, <addon>/resources/presets/FILE; a preset\n"
           "                   elsewhere without it warns that its textures are unchecked)\n"
           "  -v, --verbose    also every key with the value the module makes of it\n"
           "  -q, --quiet      print only warnings and errors\n"
           "  -h, --help       this text\n"
           "  --version        print the version and exit\n"
           "  --               every later argument is a file\n"
           "Exit status: 0 no warning, 1 warnings (unchecked textures among them), 2 a file\n"
           "cannot be read (missing, a folder, a FIFO or device, empty) or a usage error.\n";
}

LintCommand ParseLintCommand(int argc, char** argv)
{
    LintCommand command;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty argument and a lone "-" count as files; after "--" so does everything, even
        // "-q".
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            command.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            command.help = true;
        } else if (arg == "-q" || arg == "--quiet") {
            command.verbosity = LintVerbosity::Quiet;
        } else if (arg == "-v" || arg == "--verbose") {
            command.verbosity = LintVerbosity::Verbose;
        } else if (arg == "--frames" || arg == "--textures") {
            if (i + 1 >= argc) {
                command.error = "option " + arg + " needs a value";
                return command;
            }
            // The next argument is the value whatever it looks like: "--frames -q" fails as a bad
            // count rather than setting quiet.
            const char* value = argv[++i];
            if (arg == "--textures") {
                command.options.texturesDir = value;
                continue;
            }
            // strtol sets errno on overflow but never clears it, so an old error would reject a
            // good number.
            errno = 0;
            char* end = nullptr;
            const long frames = std::strtol(value, &end, 10);
            // "12x" stops at the x, "" converts nothing (end == value), and a number too large for
            // long sets errno. What passes is at most 100000 and fits an int.
            if (errno != 0 || end == value || *end != '\0' || frames < 0 || frames > kMaxFrames) {
                command.error =
                    "bad frame count '" + std::string(value) + "': expected 0 to " + std::to_string(kMaxFrames);
                return command;
            }
            command.options.frames = static_cast<int>(frames);
        } else {
            command.error = "unknown option '" + arg + "'";
            return command;
        }
    }
    // Done after the loop because the last of -q and -v wins: "-v -q" is quiet and collects no
    // details.
    command.options.details = command.verbosity == LintVerbosity::Verbose;
    if (command.files.empty() && !command.help)
        command.error = "no preset file given";
    return command;
}
