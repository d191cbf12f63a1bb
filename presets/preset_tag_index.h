// PresetTagIndex: what the loader's walk asks of a document, answered from
// one pass over it instead of a fresh forward scan per element and key.
//
// The walk asks, at every "screensaver" tag, for the first tag of each of
// twenty keys below it (FindChild) and for the text of each tag found
// (TextAt). Answered literally (tests/support/literal_xml_document.h), each
// of those scans runs
// forward, to the element's end tag or to the end of the document. On a file
// of 100 000 nested "screensaver" elements without end tags that is
// quadratic. The index gives exactly the same answers:
// - Every tag's name is read once, and the tags the walk cares about are
//   listed in document order: "screensaver" tags, tags of each key, and stop
//   tags (one byte and "screensaver", which end a search inside such an
//   element). FindChild(element, key) is the first key tag after the element
//   unless a stop tag comes first: two binary searches.
// - TextAt(p) takes the first text byte i >= p at which the tag level and
//   depth, counted from p, are both 0. With prefix counts over the buffer,
//   L = '<' minus '>' and D = start tags minus end tags, that is the first
//   text byte at or after p with L(i) = L(p) - 1 and D(i) = D(p). One
//   backward pass keeps the nearest text byte of each (L, D) pair and reads
//   off the answer as it passes each key tag.
#pragma once

#include <cstdint>
#include <vector>

#include "presets/preset_values.h"
#include "presets/xml_document.h"
#include "presets/xml_scan.h"

class PresetTagIndex {
public:
    // The document must stay loaded and unchanged while the index is used.
    explicit PresetTagIndex(const CXmlDocument& document);

    // Positions of the "screensaver" tags (any case), in document order.
    const std::vector<int32_t>& Elements() const { return elements_; }

    // The literal FindChild(element, kPresetKeys[key].name) for an element
    // from Elements().
    int32_t FindKey(int32_t element, int key) const;

    // The literal TextAt(position) for a position FindKey returned, written
    // into out.
    const char* TextAt(int32_t position, char (&out)[kTextCapacity]) const;

    // Where the text that TextAt(position) returns starts, or -1 when it
    // returns null. Tags that read the same text give the same start; nothing
    // is copied.
    int32_t TextStartOf(int32_t position) const;

private:
    struct KeyTag {
        int32_t position;
        int32_t textStart;  // -1: no text
        int32_t textOpen;   // the '<' that ends the text; -1: none follows
    };

    void ReadTags();
    void FindTexts();
    const KeyTag* TagAt(int32_t position) const;

    const unsigned char* bytes_;
    int32_t length_;
    std::vector<int32_t> elements_;
    std::vector<int32_t> stops_;
    std::vector<int32_t> keyPositions_[kPresetKeyCount];
    std::vector<KeyTag> keyTags_;  // every key's tags, in document order
};
