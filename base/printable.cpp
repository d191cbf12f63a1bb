/*
 * Walks the bytes from left to right and, at each step, copies a printable ASCII character, copies
 * a whole UTF-8 sequence or escapes a single byte.
 */
#include "base/printable.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0.
size_t Utf8Length(const std::string& text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5 upwards lies beyond U+10FFFF, so none of them can lead.
    const size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

std::string Printable(const std::string& bytes, size_t limit)
{
    std::string out;
    size_t i = 0;
    while (i < bytes.size() && i < limit) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t length = c >= 0x80 ? Utf8Length(bytes, i) : 0) {
            out.append(bytes, i, length);
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
            // Only the one byte is consumed, so a valid sequence right after a stray lead byte is
            // still recognised.
            ++i;
        }
    }
    if (i < bytes.size())
        out += "...";
    return out;
}
