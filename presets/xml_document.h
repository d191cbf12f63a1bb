// CXmlDocument: the module's own minimal reader for preset files. It loads a
// whole file and answers questions by scanning the raw bytes forward: where
// the next tag is, the name of a tag, the first tag of a name below an
// element, and the text after an element's start tag. It builds no tree and
// knows nothing of comments, attributes, entities or CDATA: they are bytes
// like any others.
//
//   CXmlDocument document;
//   if (document.LoadFromFile(path) == CXmlDocument::kLoaded)
//       for (int32_t pos = document.NextTagPosition(0); pos > 0;
//            pos = document.NextTagPosition(pos))
//           ... document.TagNameAt(pos), FindChild(pos, "fov"), TextAt(p) ...
//
// Positions are indexes just after a '<', so at least 1; 0 means none.
//
// Size limits: a tag name longer than 31 bytes or a text longer than 1023
// bytes is treated as not found, never truncated. TagNameAt returns null for
// such a name, so it matches no name and ends no FindChild search; an element
// whose own name is too long is searched to the end of the document; TextAt
// returns null for such a text. Truncating could turn a long name into a
// match or a long texture name into another file.
#pragma once

#include <cstdint>

#include "presets/xml_scan.h"

class CXmlDocument {
public:
    // Receives the caller's searched name and the tag's position.
    using TagCallback = void (*)(const char* name, int32_t position);

    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // The failures are negative, so "LoadFromFile(path) < 0" asks whether
    // the document is unusable.
    enum LoadResult {
        kLoaded = 0,
        kOpenFailed = -1,
        kNoMemory = -2,
        kReadFailed = -3,  // read failed, empty, or too large for an int32 position
    };

    // The file is always closed.
    LoadResult LoadFromFile(const char* path);
    void LoadFromString(const char* text);
    void Reset();

    int32_t NextTagPosition(int32_t pos) const;
    const char* TagNameAt(int32_t pos);
    int32_t FindChild(int32_t pos, const char* name);
    const char* TextAt(int32_t pos);
    int CountTags(const char* name);
    void ForEachTag(const char* name, TagCallback callback);

    unsigned char* buffer;  // owned; exactly the file's bytes, no NUL added
    int32_t length;
    int32_t nodeCount;
    char tagBuffer[kTagNameCapacity];
    char textBuffer[kTextCapacity];
};
