// Lints one preset file with the module's own reader and loader: what each
// "screensaver" element applies, what spoils the look (texts the
// conversions do not fully use, values the module refuses or draws
// otherwise, empty elements that take another element's text, textures that
// do not load, keys that inherit from the preset before, a broken document,
// file names the catalogue skips), and a simulation of the preset's frames.
#pragma once

#include <string>

#include "tools/preset_lint/lint_names.h"
#include "tools/preset_lint/lint_report.h"
#include "tools/preset_lint/lint_simulation.h"

enum LintStatus { kLintClean = 0, kLintWarnings = 1, kLintUnreadable = 2 };

struct LintOptions {
    int frames = kDefaultSimulationFrames;  // 0: no simulation
    std::string texturesDir;                // empty: found from the preset's own path
    bool details = false;                   // also every key with its converted value
};

struct FileLint {
    LintStatus status = kLintClean;
    LintReport report;
    bool simulated = false;
    SimulationResult simulation;
};

// Names of the files beside it come from folders, which lists each folder
// once for every file linted with it.
FileLint LintPresetFile(const std::string& path, const LintOptions& options, FolderNames& folders);
FileLint LintPresetFile(const std::string& path, const LintOptions& options);
