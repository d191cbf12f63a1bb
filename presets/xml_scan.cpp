/*
 * Implements the bounded copies and the byte search over a raw buffer that has no terminating NUL,
 * so lengths and positions alone keep reads inside it. The copies write out only once the result
 * is known to fit.
 */
#include "presets/xml_scan.h"

#include <cstring>

#include "base/ascii.h"

bool EqualsIgnoringCase(const char* a, const char* b)
{
    return AsciiEqualsIgnoringCase(a, b);
}

bool CopyTagName(const unsigned char* bytes, int32_t length, int32_t pos, char (&out)[kTagNameCapacity])
{
    if (bytes == nullptr || pos < 0 || pos >= length)
        return false;
    // Looking one byte past the capacity is enough to tell a long name from
    // one that fits, and keeps every call short whatever the buffer holds.
    const int32_t limit = length - pos < kTagNameCapacity ? length - pos : kTagNameCapacity;
    // A 31-byte name ends at n = 31 and still leaves room for the NUL; a 32-byte one runs out the
    // loop.
    for (int32_t n = 0; n < limit; ++n) {
        const unsigned char c = bytes[pos + n];
        if (IsXmlWhitespace(c) || c == '>') {
            std::memcpy(out, bytes + pos, static_cast<size_t>(n));
            out[n] = '\0';
            return true;
        }
    }
    return false;
}

const char* CopyText(const unsigned char* bytes, int32_t start, int32_t openIndex, char (&out)[kTextCapacity])
{
    if (openIndex < 0) {
        out[0] = '\0';
        return out;
    }
    const int32_t n = openIndex - start;
    // Also refuses an openIndex before start, whose negative length would become a huge size_t in
    // memcpy.
    if (n < 0 || n >= kTextCapacity)
        return nullptr;
    std::memcpy(out, bytes + start, static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}

int32_t FindByte(const unsigned char* bytes, int32_t from, int32_t to, unsigned char c)
{
    if (bytes == nullptr || from < 0 || from >= to)
        return -1;
    const void* hit = std::memchr(bytes + from, c, static_cast<size_t>(to - from));
    return hit ? static_cast<int32_t>(static_cast<const unsigned char*>(hit) - bytes) : -1;
}
