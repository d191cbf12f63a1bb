// Preset file names that the catalogue skips, cannot list, or lists under a
// name that does not open the file again.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/preset_lint/lint_report.h"

// The names in each folder that holds a linted file, by their lower-case
// form: each folder is listed once, however many of its files are linted.
class FolderNames {
public:
    // The names in folder that differ from name only in case.
    std::vector<std::string> CaseTwins(const std::string& folder, const std::string& name);
    int Listings() const { return static_cast<int>(folders_.size()); }

private:
    std::map<std::string, std::unordered_multimap<std::string, std::string>> folders_;
};

// Why the module's catalogue leaves out a preset file of this bare name
// (its own name, without directory), by the catalogue's own rules
// (presets/safe_names.h); empty when the name is listed.
std::string CatalogueNameProblem(const std::string& fileName);

// Why the name may reach the module garbled: any byte but printable ASCII
// is read through the system's ANSI code page; empty when there is none.
std::string CodePageProblem(const std::string& fileName);

// Warns about the file name of path, and about a sibling in its folder
// whose name differs from it only in case, which Windows takes for the same
// file.
void CheckPresetFileName(const std::string& path, FolderNames& folders, LintReport& report);
