#include "tools/preset_lint/lint_names.h"

#include <filesystem>
#include <system_error>

#include "base/ascii.h"
#include "presets/safe_names.h"
#include "presets/xml_scan.h"

namespace {

constexpr const char* kSuffix = ".xml";
// Must stay the length of kSuffix: it sets both where the comparison starts and how much is cut
// off the name.
constexpr size_t kSuffixLength = 4;

// The catalogue's own test: the search also matches short 8.3 names, so
// only a name that itself ends in ".xml" (any case) is a preset.
bool EndsWithXml(const std::string& name)
{
    // The size test comes first so that the pointer never starts before the name. ".xml" itself
    // passes and leaves an empty stem.
    return name.size() >= kSuffixLength && EqualsIgnoringCase(name.c_str() + name.size() - kSuffixLength, kSuffix);
}

}  // namespace

std::string CatalogueNameProblem(const std::string& fileName)
{
    if (!EndsWithXml(fileName))
        return "the name does not end in \".xml\": the catalogue never lists it";
    const std::string name = fileName.substr(0, fileName.size() - kSuffixLength);
    if (!IsSafeResourceName(name.c_str(), ResourceName::PresetName))
        return "the catalogue leaves out \"" + name +
               "\": a preset's name must not be empty or only spaces, hold < > : \" / \\ | ? *, be made of "
               "dots, or be a Windows device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9)";
    return "";
}

std::string CodePageProblem(const std::string& fileName)
{
    if (IsCodePageNeutralName(fileName.c_str()))
        return "";
    return "the name holds characters outside printable ASCII: the module gets it through the ANSI code page, "
           "which differs from machine to machine, and where that lacks a character the host shows \"?\" and "
           "cannot open the file";
}

std::vector<std::string> FolderNames::CaseTwins(const std::string& folder, const std::string& name)
{
    auto listed = folders_.find(folder);
    if (listed == folders_.end()) {
        // Entered before the listing starts, so a folder that cannot be read stays as an empty
        // entry and is not tried again.
        listed = folders_.emplace(folder, std::unordered_multimap<std::string, std::string>()).first;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string sibling = it->path().filename().string();
            // std::move is only a cast here: the string is moved inside emplace, after the lowered
            // key has been made.
            listed->second.emplace(AsciiLowered(sibling), std::move(sibling));
        }
    }
    std::vector<std::string> twins;
    const auto [first, last] = listed->second.equal_range(AsciiLowered(name));
    // The name shares its own key. With "A.xml", "a.xml" and "b.xml" listed, asking for "A.xml"
    // finds the first two and returns "a.xml".
    for (auto it = first; it != last; ++it)
        if (it->second != name)
            twins.push_back(it->second);
    return twins;
}

void CheckPresetFileName(const std::string& path, FolderNames& folders, LintReport& report)
{
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    if (const std::string problem = CatalogueNameProblem(name); !problem.empty())
        report.Warn(0, problem);
    if (const std::string problem = CodePageProblem(name); !problem.empty())
        report.Warn(0, problem);

    // A bare file name has an empty parent path, which cannot be listed.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    for (const std::string& sibling : folders.CaseTwins(folder.string(), name))
        report.Warn(0, "\"" + sibling +
                           "\" in the same folder differs only in case: Windows opens one of "
                           "them for both names");
}
