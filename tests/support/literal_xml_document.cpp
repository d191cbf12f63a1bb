/*
 * Answers each question by scanning the raw bytes forward again, keeping no index between calls.
 * FindChild, CountTags and ForEachTag step with NextTagPosition and read each name through
 * TagNameAt. Names land in the object's single tagBuffer, so any of these calls overwrites the
 * name returned before.
 */
#include "tests/support/literal_xml_document.h"

#include <cstdlib>
#include <cstring>

void LiteralXmlDocument::LoadFromString(const char* text)
{
    const size_t size = std::strlen(text);
    if (size > INT32_MAX)
        return;
    std::free(buffer);
    // Cleared before the allocation, so that a failed malloc leaves an empty document with a null
    // buffer and length 0.
    length = 0;
    buffer = static_cast<unsigned char*>(std::malloc(size + 1));
    if (buffer == nullptr)
        return;
    std::memcpy(buffer, text, size + 1);
    length = static_cast<int32_t>(size);
}

int32_t LiteralXmlDocument::NextTagPosition(int32_t pos) const
{
    const int32_t open = FindByte(buffer, pos, length, '<');
    // If no '>' follows this '<', none follows a later one either, so 0 rightly ends the whole
    // walk.
    if (open < 0 || FindByte(buffer, open + 1, length, '>') < 0)
        return 0;
    return open + 1;
}

const char* LiteralXmlDocument::TagNameAt(int32_t pos)
{
    return CopyTagName(buffer, length, pos, tagBuffer) ? tagBuffer : nullptr;
}

int32_t LiteralXmlDocument::FindChild(int32_t pos, const char* name)
{
    // Kept apart, since every TagNameAt below overwrites tagBuffer.
    char elementName[kTagNameCapacity];
    const char* own = TagNameAt(pos);
    const bool elementNamed = own != nullptr;
    if (elementNamed)
        std::memcpy(elementName, own, std::strlen(own) + 1);
    for (int32_t p = NextTagPosition(pos); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        if (tag == nullptr)
            continue;
        if (EqualsIgnoringCase(tag, name))
            return p;
        // One character and the element's name: its end tag, or a look-alike
        // such as xscreensaver inside screensaver. An empty name never stops.
        if (elementNamed && tag[0] != '\0' && EqualsIgnoringCase(tag + 1, elementName))
            return 0;
    }
    return 0;
}

const char* LiteralXmlDocument::TextAt(int32_t pos)
{
    if (pos < 0)
        return nullptr;
    // The scan starts inside the element's own start tag, hence level 1.
    int32_t tagLevel = 1;
    int32_t depth = 0;
    // Stops one byte early because a '<' looks at the byte after it; a text starting in the last
    // byte is therefore missed.
    for (int32_t i = pos; i < length - 1; ++i) {
        const unsigned char c = buffer[i];
        if (c == '<') {
            ++tagLevel;
            // In "<b>1</b>2" the depth goes 1, then 0, so the 1 is skipped and the 2 is the text.
            depth += buffer[i + 1] == '/' ? -1 : 1;
        } else if (c == '>') {
            --tagLevel;
        } else if (!IsXmlWhitespace(c) && tagLevel == 0 && depth == 0) {
            return CopyText(buffer, i, FindByte(buffer, i, length, '<'), textBuffer);
        }
    }
    return nullptr;
}

int LiteralXmlDocument::CountTags(const char* name)
{
    nodeCount = 0;
    for (int32_t p = NextTagPosition(0); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        if (tag != nullptr && EqualsIgnoringCase(tag, name))
            ++nodeCount;
    }
    return nodeCount;
}

void LiteralXmlDocument::ForEachTag(const char* name, TagCallback callback)
{
    for (int32_t p = NextTagPosition(0); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        // The callback gets the caller's own pointer, not tagBuffer, so later scans leave it
        // unchanged.
        if (tag != nullptr && EqualsIgnoringCase(tag, name))
            callback(name, p);
    }
}
