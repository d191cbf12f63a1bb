#include "presets/safe_names.h"

#include <cstring>
#include <string>
#include <string_view>

#include "presets/xml_scan.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The bytes no Windows file name may hold, bar the control bytes: a name
// with one of these can never be opened, and one that reaches the catalogue
// is a name the search could not spell in the code page ("?"). A tab or a
// line break stays, as trailing whitespace does, and opens nothing.
bool IsForbiddenByte(char c)
{
    return c != '\0' && std::strchr("<>:\"|?*", c) != nullptr;
}

// Windows' code pages write the superscripts 1, 2 and 3 as these bytes, and
// Windows counts COM¹ and LPT² among its devices too.
bool IsPortDigit(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= '1' && c <= '9') || u == 0xB9 || u == 0xB2 || u == 0xB3;
}

// Windows decides by what comes before the first dot, trailing spaces
// dropped: "NUL", "nul.xml" and "Aux .tar.gz" all open a device.
bool IsDeviceName(std::string_view component)
{
    std::string base(component.substr(0, component.find('.')));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (EqualsIgnoringCase(base.c_str(), device))
            return true;
    if (base.size() != 4 || !IsPortDigit(base[3]))
        return false;
    base.pop_back();
    return EqualsIgnoringCase(base.c_str(), "COM") || EqualsIgnoringCase(base.c_str(), "LPT");
}

// The four bytes the preset reader counts as whitespace.
constexpr const char* kWhitespace = " \t\r\n";

// ".", "..", ". ." and the like: Windows trims trailing dots and spaces, so
// each of them names this directory or the one above. Tabs and line breaks
// count as spaces here, to be safe.
bool IsDotsAndSpaces(std::string_view component)
{
    return component.find('.') != std::string_view::npos &&
           component.find_first_not_of(". \t\r\n") == std::string_view::npos;
}

bool IsSafeComponent(std::string_view component)
{
    return !IsDotsAndSpaces(component) && !IsDeviceName(component);
}

}  // namespace

bool IsSafeResourceName(const char* name, ResourceName kind)
{
    if (name == nullptr)
        return false;
    const std::string_view text(name);
    if (text.find_first_not_of(kWhitespace) == std::string_view::npos)
        return false;  // empty, or whitespace only
    for (const char c : text)
        if (IsForbiddenByte(c))
            return false;
    if (IsSeparator(text.front()))
        return false;

    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsSeparator(text[i]))
            continue;
        if (i < text.size() && kind == ResourceName::PresetName)
            return false;
        if (!IsSafeComponent(text.substr(start, i - start)))
            return false;
        start = i + 1;
    }
    return true;
}

bool IsCodePageNeutralName(const char* name)
{
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7E)
            return false;
    return true;
}
