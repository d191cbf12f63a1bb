#include "tools/preset_lint/lint_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "presets/preset_tag_index.h"
#include "presets/preset_values.h"
#include "presets/xml_document.h"
#include "tools/preset_lint/lint_values.h"

namespace {

// Line numbers of byte positions, for messages an author can follow.
class LineTable {
public:
    explicit LineTable(const CXmlDocument& document)
    {
        for (int32_t i = 0; i < document.length; ++i)
            if (document.buffer[i] == '\n')
                newlines_.push_back(i);
    }

    int LineOf(int32_t position) const
    {
        return 1 + static_cast<int>(std::upper_bound(newlines_.begin(), newlines_.end(), position) -
                                    newlines_.begin());
    }

private:
    std::vector<int32_t> newlines_;
};

struct Reporter {
    const char* path;
    std::FILE* out;
    int warnings = 0;

    void Warn(int line, const std::string& message)
    {
        std::fprintf(out, "%s:%d: warning: %s\n", path, line, message.c_str());
        ++warnings;
    }
};

bool IsKeyName(const char* name)
{
    for (const PresetKey& key : kPresetKeys)
        if (EqualsIgnoringCase(name, key.name))
            return true;
    return false;
}

// End tags, comments, declarations and the empty name are no elements.
bool NamesAnElement(const char* name)
{
    return name[0] != '\0' && name[0] != '/' && name[0] != '!' && name[0] != '?';
}

void ReportKeys(CXmlDocument& document, const LineTable& lines, Reporter& report)
{
    const PresetTagIndex index(document);
    ModuleState module;
    module.blobby = std::make_unique<Blobby>();
    module.blobby->blobCount = kMaxBlobs;
    ApplyDefaults(module);

    // A key tag that nested elements find again is reported once.
    int32_t reported[kPresetKeyCount] = {};
    char text[kTextCapacity];
    for (const int32_t element : index.Elements()) {
        std::fprintf(report.out, "%s:%d: screensaver\n", report.path, lines.LineOf(element));
        for (int key = 0; key < kPresetKeyCount; ++key) {
            const int32_t position = index.FindKey(element, key);
            if (position == 0 || position == reported[key])
                continue;
            reported[key] = position;
            const char* name = kPresetKeys[key].name;
            const int line = lines.LineOf(position);
            const char* found = index.TextAt(position, text);
            if (found == nullptr) {
                report.Warn(line, std::string(name) + " has no text (or one over 1023 bytes); ignored");
                continue;
            }
            const KeyFinding finding = CheckKeyText(module, key, found);
            std::fprintf(report.out, "  %s \"%s\" -> %s\n", name, found, finding.value.c_str());
            for (const std::string& warning : finding.warnings)
                report.Warn(line, std::string(name) + " \"" + found + "\" " + warning);
        }
    }
}

// Tags that some element's key search passes: after a "screensaver" tag and
// before the next tag that ends such a search.
void ReportUnknownElements(CXmlDocument& document, const LineTable& lines, Reporter& report)
{
    bool inside = false;
    for (int32_t p = document.NextTagPosition(0); p > 0; p = document.NextTagPosition(p)) {
        const char* name = document.TagNameAt(p);
        if (name == nullptr) {
            if (inside)
                report.Warn(lines.LineOf(p), "a tag name over 31 bytes is ignored by the reader");
            continue;
        }
        if (EqualsIgnoringCase(name, "screensaver")) {
            inside = true;
        } else if (name[0] != '\0' && EqualsIgnoringCase(name + 1, "screensaver")) {
            inside = false;
        } else if (inside && NamesAnElement(name) && !IsKeyName(name)) {
            report.Warn(lines.LineOf(p), "unknown element <" + std::string(name) + "> is ignored");
        }
    }
}

}  // namespace

LintStatus LintPresetFile(const char* path, std::FILE* out)
{
    CXmlDocument document;
    const CXmlDocument::LoadResult status = document.LoadFromFile(path);
    if (status != CXmlDocument::kLoaded) {
        const char* why = status == CXmlDocument::kOpenFailed ? "cannot be opened"
                          : status == CXmlDocument::kNoMemory ? "does not fit in memory"
                                                              : "is empty or cannot be read";
        std::fprintf(out, "%s: error: %s; the module skips it\n", path, why);
        return kLintUnreadable;
    }
    const LineTable lines(document);
    Reporter report{path, out};
    if (PresetTagIndex(document).Elements().empty())
        report.Warn(1, "no screensaver element; the module keeps its defaults");
    ReportKeys(document, lines, report);
    ReportUnknownElements(document, lines, report);
    return report.warnings > 0 ? kLintWarnings : kLintClean;
}
