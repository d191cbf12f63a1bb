// CXmlDocument: the module's own minimal reader for preset files: the
// bytes of one whole file, loaded once and scanned raw. It builds no tree
// and knows nothing of comments, attributes, entities or CDATA: they are
// bytes like any others. The loader reads a document through
// PresetTagIndex, whose one pass answers every question the walk asks:
//
//   CXmlDocument document;
//   if (document.LoadFromFile(path) == CXmlDocument::kLoaded) {
//       const PresetTagIndex index(document);
//       for (int32_t element : index.Elements())
//           ... index.FindKey(element, key), index.TextAt(position, text) ...
//   }
//
// The byte rules that every reading shares (names, texts, whitespace, case)
// are in presets/xml_scan.h.
#pragma once

#include <cstdint>

class CXmlDocument {
public:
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
    // Empties the document.
    void Reset();

    unsigned char* buffer;  // owned; exactly the file's bytes, no NUL added
    int32_t length;
};
