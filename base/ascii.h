// ASCII case rules shared by the module, the host and the tools: only A-Z
// fold, the rule of the C locale, which is the one the Windows runtime applies
// to a module that never calls setlocale. Bytes above 0x7F are never folded.
#pragma once

#include <string>
#include <string_view>

constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// true when a and b hold the same bytes once A-Z are folded.
constexpr bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// The order in which a directory search hands out names, the order of
// NTFS's index: A-Z folded to upper case and compared as unsigned bytes, so
// '_' (0x5F) sorts after the letters, where a lower-case fold puts it
// before them; a name before every longer one it begins. Names equal but for case (impossible on
// NTFS, possible on other disks) fall back to their bytes, so the order never
// depends on the order in which the disk lists them.
constexpr bool SearchListsBefore(std::string_view a, std::string_view b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

inline std::string AsciiLowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}
