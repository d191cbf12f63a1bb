// Lints one preset file with the module's own reader and loader: prints the
// keys each "screensaver" element applies with their converted values, and
// warns about texts the conversions do not fully use, clamped or refused
// values, unknown elements, and files the module would skip.
#pragma once

#include <cstdio>

enum LintStatus { kLintClean = 0, kLintWarnings = 1, kLintUnreadable = 2 };

LintStatus LintPresetFile(const char* path, std::FILE* out);
