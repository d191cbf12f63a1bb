// preset-lint [options] FILE...: checks preset files the way the module
// reads them, simulates their animation, and ends with one summary line.
// Exit status 0 when no file has a warning, 1 on warnings (the textures that
// could not be checked among them), 2 when a file cannot be read or the
// command line is wrong.
#include <cstdio>

#include "tools/preset_lint/lint_file.h"
#include "tools/preset_lint/lint_options.h"
#include "tools/program_version.h"

int main(int argc, char** argv)
{
    if (AsksForVersion(argc, argv))
        return PrintVersion("preset-lint");
    const LintCommand command = ParseLintCommand(argc, argv);
    if (!command.error.empty()) {
        std::fprintf(stderr, "preset-lint: %s\n%s", command.error.c_str(), LintUsage());
        return kLintUnreadable;
    }
    if (command.help) {
        std::fputs(LintUsage(), stdout);
        return 0;
    }
    int worst = kLintClean;
    int warnings = 0;
    int unreadable = 0;
    double seconds = 0.0;
    FolderNames folders;
    for (const std::string& file : command.files) {
        const FileLint lint = LintPresetFile(file, command.options, folders);
        PrintLintReport(file.c_str(), lint.report, command.verbosity, stdout);
        // Each file's result as soon as it is known, also into a pipe.
        std::fflush(stdout);
        warnings += lint.report.Count(LintMessage::Warning);
        unreadable += lint.status == kLintUnreadable;
        seconds += lint.simulation.seconds + lint.simulation.searchSeconds;
        if (lint.status > worst)
            worst = lint.status;
    }
    if (command.verbosity != LintVerbosity::Quiet) {
        const size_t files = command.files.size();
        std::printf("%zu file%s, %d warning%s", files, files == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
        if (unreadable > 0)
            std::printf(", %d unreadable", unreadable);
        if (command.options.frames > 0)
            std::printf(" (simulations %.2f s)", seconds);
        std::printf("\n");
    }
    return worst;
}
