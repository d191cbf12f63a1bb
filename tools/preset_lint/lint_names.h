// Preset file names that the catalogue skips, cannot list, or lists under a
// name that does not open the file again.
#pragma once

#include <string>

#include "tools/preset_lint/lint_report.h"

// Why the module's catalogue leaves out or cannot open a preset file of
// this bare name (its own name, without directory); empty when the name is
// fine. Every rule of the catalogue's own is asked here and nowhere else.
std::string CatalogueNameProblem(const std::string& fileName);

// Why the host shows this name garbled: a name is handed to the module in
// the ANSI code page, where characters outside it become "?"; empty when
// every character has a place there. Bytes that are not UTF-8 count too.
std::string CodePageProblem(const std::string& fileName);

// Warns about the file name of path, and about a sibling in its folder
// whose name differs from it only in case, which Windows takes for the same
// file.
void CheckPresetFileName(const std::string& path, LintReport& report);
