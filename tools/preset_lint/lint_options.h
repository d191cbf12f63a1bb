// preset-lint's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/preset_lint/lint_file.h"

// One parsed command line. Look at error first: when it is set, the other fields may be only
// partly filled.
struct LintCommand {
    LintOptions options;
    LintVerbosity verbosity = LintVerbosity::Normal;
    bool help = false;
    std::vector<std::string> files;
    std::string error;  // non-empty: a usage error
};

LintCommand ParseLintCommand(int argc, char** argv);
const char* LintUsage();
