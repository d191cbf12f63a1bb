// The byte rules of the preset reader, shared by the loader's one-pass tag
// index, the lint and the literal scans that the tests hold the index to, so
// that all of them read a document alike.
#pragma once

#include <cstdint>

// Result buffers: 31 name bytes and 1023 text bytes, each plus a NUL. A
// longer name or text is not found, never truncated: truncating could turn a
// long name into a match or a long texture name into another file.
constexpr int32_t kTagNameCapacity = 32;
constexpr int32_t kTextCapacity = 1024;

// Exactly these four bytes are whitespace; NUL, VT, FF and 0x80 up are not.
inline bool IsXmlWhitespace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Case-blind equality of ASCII letters only, the `_stricmp` rule.
bool EqualsIgnoringCase(const char* a, const char* b);

// Copies the name of the tag at pos (up to the first whitespace or '>') into
// out. False, with out untouched, when the name has no end inside the
// buffer or is longer than 31 bytes: such a name is no name at all.
bool CopyTagName(const unsigned char* bytes, int32_t length, int32_t pos, char (&out)[kTagNameCapacity]);

// Copies the text from start up to the '<' at openIndex into out. With no
// '<' after the text (openIndex < 0) the text is the empty string. Null,
// with out untouched, when the text is longer than 1023 bytes.
const char* CopyText(const unsigned char* bytes, int32_t start, int32_t openIndex, char (&out)[kTextCapacity]);

// Index of the first byte c in [from, to), or -1.
int32_t FindByte(const unsigned char* bytes, int32_t from, int32_t to, unsigned char c);
