/*
 * Builds a PresetTagIndex over the document and holds it to the literal scans in stages: the list
 * of screensaver elements, then each preset key's position below each element, then the text at
 * that position. The first mismatch ends the check.
 */
#include "tests/support/preset_walk_check.h"

#include <cstring>
#include <vector>

#include "presets/preset_tag_index.h"
#include "presets/preset_values.h"
#include "tests/support/literal_xml_document.h"

std::string FindWalkDisagreement(LiteralXmlDocument& document)
{
    const PresetTagIndex index(document);
    std::vector<int32_t> elements;
    for (int32_t pos = document.NextTagPosition(0); pos > 0; pos = document.NextTagPosition(pos)) {
        const char* name = document.TagNameAt(pos);
        if (name != nullptr && EqualsIgnoringCase(name, "screensaver"))
            elements.push_back(pos);
    }
    if (index.Elements() != elements)
        return "the screensaver tags differ";

    // The index gets a separate buffer, since the expected text lives in the document's own.
    char text[kTextCapacity];
    for (const int32_t element : elements) {
        for (int key = 0; key < kPresetKeyCount; ++key) {
            const std::string where =
                std::string(kPresetKeys[key].name) + " below the element at " + std::to_string(element);
            const int32_t position = document.FindChild(element, kPresetKeys[key].name);
            if (index.FindKey(element, key) != position)
                return where + ": found at " + std::to_string(index.FindKey(element, key)) + " instead of " +
                       std::to_string(position);
            // Both sides agree that the key is absent, so there is no text to compare.
            if (position == 0)
                continue;
            const char* expected = document.TextAt(position);
            const char* got = index.TextAt(position, text);
            // Null on one side only is a difference, even against an empty text, and strcmp runs
            // only when both are set.
            if ((got == nullptr) != (expected == nullptr) || (got != nullptr && std::strcmp(got, expected) != 0))
                return where + ": the text differs";
        }
    }
    return {};
}
