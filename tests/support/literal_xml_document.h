// LiteralXmlDocument: a preset document with the reader's questions answered
// the plainest way, each by a fresh forward scan of the raw bytes: where the
// next tag is, the name of a tag, the first tag of a name below an element,
// and the text after an element's start tag. The loader answers the same
// questions from PresetTagIndex's one pass; the tests, the fuzzer and the
// benchmark hold the index to these scans.
//
//   LiteralXmlDocument document;
//   document.LoadFromString("<screensaver><fov>60</fov></screensaver>");
//   for (int32_t pos = document.NextTagPosition(0); pos > 0;
//        pos = document.NextTagPosition(pos))
//       ... document.TagNameAt(pos), FindChild(pos, "fov"), TextAt(p) ...
//
// Positions are indexes just after a '<', so at least 1; 0 means none.
//
// Size limits: a tag name longer than 31 bytes or a text longer than 1023
// bytes is treated as not found, never truncated. TagNameAt returns null for
// such a name, so it matches no name and ends no FindChild search; an element
// whose own name is too long is searched to the end of the document; TextAt
// returns null for such a text.
#pragma once

#include <cstdint>

#include "presets/xml_document.h"
#include "presets/xml_scan.h"

class LiteralXmlDocument : public CXmlDocument {
public:
    // Receives the caller's searched name and the tag's position.
    using TagCallback = void (*)(const char* name, int32_t position);

    // The text's bytes, with its NUL, as the document; a text too long for
    // an int32 position leaves the document as it was.
    void LoadFromString(const char* text);

    int32_t NextTagPosition(int32_t pos) const;
    const char* TagNameAt(int32_t pos);
    int32_t FindChild(int32_t pos, const char* name);
    const char* TextAt(int32_t pos);
    int CountTags(const char* name);
    void ForEachTag(const char* name, TagCallback callback);

    int32_t nodeCount = 0;  // what the last CountTags counted
    char tagBuffer[kTagNameCapacity] = {};
    char textBuffer[kTextCapacity] = {};
};
