#include "tools/preset_lint/lint_names.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "presets/preset_values.h"
#include "presets/xml_scan.h"

namespace {

constexpr const char* kSuffix = ".xml";
constexpr size_t kSuffixLength = 4;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithXml(const std::string& name)
{
    if (name.size() < kSuffixLength)
        return false;
    return EqualsIgnoringCase(name.c_str() + name.size() - kSuffixLength, kSuffix);
}

bool OnlySpaces(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices in every folder,
// whatever follows them after a dot.
bool IsReservedDeviceName(const std::string& stem)
{
    std::string base = stem.substr(0, stem.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = LowerAscii(c);
    if (base == "con" || base == "prn" || base == "aux" || base == "nul")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

// Windows-1252, the ANSI code page of Western-language Windows, holds ASCII,
// Latin-1 from U+00A0 and these 27 characters in its bytes 0x80-0x9F.
bool InWindows1252(uint32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    static const uint32_t kHighPlane[] = {
        0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
    };
    for (uint32_t h : kHighPlane)
        if (c == h)
            return true;
    return false;
}

// The next UTF-8 character of text at i, advancing i; false for a byte
// sequence that is not UTF-8.
bool NextCodePoint(const std::string& text, size_t& i, uint32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    int more = 0;
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        more = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        more = 3;
    } else {
        return false;
    }
    for (; more > 0; --more, ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return false;
        c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return true;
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
    const std::string stem = fileName.substr(0, fileName.size() - kSuffixLength);
    if (stem.empty())
        return "the name before \".xml\" is empty: the catalogue cannot list it";
    if (OnlySpaces(stem))
        return "the name before \".xml\" is only spaces: the catalogue treats it as empty";
    if (IsReservedDeviceName(stem))
        return "\"" + stem + "\" is a Windows device name: the catalogue leaves it out";
    if (!IsSafeTextureName(fileName.c_str()))
        return "the name leaves the presets folder (a '\\', a ':' or a \"..\"): the catalogue leaves it out";
    return "";
}

std::string CodePageProblem(const std::string& fileName)
{
    for (size_t i = 0; i < fileName.size();) {
        uint32_t c = 0;
        if (!NextCodePoint(fileName, i, c))
            return "the name is not UTF-8: the host shows it as \"??\" and cannot open it";
        if (!InWindows1252(c))
            return "the name holds characters outside the ANSI code page (Windows-1252): "
                   "the host shows them as \"??\" and cannot open the file";
    }
    return "";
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
