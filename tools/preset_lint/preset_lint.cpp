// preset-lint FILE...: checks preset files the way the module reads them.
// Exit status 0 when every file is clean, 1 on warnings, 2 when a file
// cannot be read.
#include <cstdio>

#include "tools/preset_lint/lint_file.h"
#include "tools/program_version.h"

int main(int argc, char** argv)
{
    if (AsksForVersion(argc, argv))
        return PrintVersion("preset-lint");
    if (argc < 2) {
        std::fprintf(stderr, "usage: preset-lint FILE...\n       preset-lint --version\n");
        return kLintUnreadable;
    }
    int worst = kLintClean;
    for (int i = 1; i < argc; ++i) {
        const LintStatus status = LintPresetFile(argv[i], stdout);
        if (status > worst)
            worst = status;
    }
    return worst;
}
