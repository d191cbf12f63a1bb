// The preset parameters: the built-in defaults and the loader that applies
// the selected preset file on top of them.
#pragma once

#include <cstddef>

class CXmlDocument;
struct ModuleState;

void ApplyDefaults(ModuleState& module);

// ApplyDefaults, then the file basePath/resources/presets/<selected>.xml.
// With no entry selected (empty catalogue, index out of range) or a file that
// cannot be read, the defaults stay.
void LoadPreset(ModuleState& module);

// Applies every "screensaver" element of a loaded document in document order,
// each key of the key table in the table's order; the same result as walking
// the document with NextTagPosition, FindChild and TextAt, in time linear in
// the document's size: each distinct text is read at most twice, however
// many elements' keys find it. Returns how many texts it read.
size_t ApplyPresetDocument(ModuleState& module, const CXmlDocument& document);

// Converts one key's text and stores it. A null text (the key element has no
// text) counts as a missing key: the target keeps its value.
void ApplyPresetKey(ModuleState& module, int key, const char* text);
