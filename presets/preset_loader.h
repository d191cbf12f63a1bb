// The preset parameters: the built-in defaults and the loader that applies
// the selected preset file on top of them. The operations take the parts of
// the module's state that a preset sets; addon/module_presets.h binds them
// to the module's one state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Blobby;
class CXmlDocument;
struct SceneParams;

// What a preset writes: the scene, the field object, and the add-on's base
// path, under which texture names resolve.
struct PresetTarget {
    SceneParams& scene;
    Blobby& blobby;
    const std::string& basePath;
};

// The built-in look: camera, rotation, cube, blend style and the three cube
// maps under basePath/resources/textures.
void ApplyDefaultScene(SceneParams& scene, const std::string& basePath);

// The five built-in blobs, their swing, the grid resolution and the level;
// blobCount is the caller's.
void ApplyDefaultBlobs(Blobby& blobby);

// ApplyDefaultScene and ApplyDefaultBlobs.
void ApplyDefaults(const PresetTarget& target);

// ApplyDefaults, then the file basePath/resources/presets/<names[selected]>.xml.
// With no entry selected (empty catalogue, index out of range) or a file that
// cannot be read, the defaults stay.
void LoadPreset(const PresetTarget& target, const std::vector<std::string>& names, int32_t selected);

// Applies every "screensaver" element of a loaded document in document order,
// each key of the key table in the table's order; the same result as walking
// the document with NextTagPosition, FindChild and TextAt, in time linear in
// the document's size: each distinct text is read at most twice, however
// many elements' keys find it. Returns how many texts it read.
size_t ApplyPresetDocument(const PresetTarget& target, const CXmlDocument& document);

// Converts one key's text and stores it. A null text (the key element has no
// text) counts as a missing key: the target keeps its value.
void ApplyPresetKey(const PresetTarget& target, int key, const char* text);
