#include "tools/preset_lint/lint_names.h"

#include <filesystem>
#include <system_error>

#include "presets/safe_names.h"
#include "presets/xml_scan.h"

namespace {

constexpr const char* kSuffix = ".xml";
constexpr size_t kSuffixLength = 4;

// The catalogue's own test: the search also matches short 8.3 names, so
// only a name that itself ends in ".xml" (any case) is a preset.
bool EndsWithXml(const std::string& name)
{
    return name.size() >= kSuffixLength && EqualsIgnoringCase(name.c_str() + name.size() - kSuffixLength, kSuffix);
}

bool DiffersOnlyInCase(const std::string& a, const std::string& b)
{
    return a != b && EqualsIgnoringCase(a.c_str(), b.c_str());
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

void CheckPresetFileName(const std::string& path, LintReport& report)
{
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    if (const std::string problem = CatalogueNameProblem(name); !problem.empty())
        report.Warn(0, problem);
    if (const std::string problem = CodePageProblem(name); !problem.empty())
        report.Warn(0, problem);

    std::error_code error;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string sibling = it->path().filename().string();
        if (DiffersOnlyInCase(name, sibling))
            report.Warn(0, "\"" + sibling + "\" in the same folder differs only in case: Windows opens one of "
                           "them for both names");
    }
}
