#include "presets/preset_loader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "iso/blobby.h"
#include "presets/preset_tag_index.h"
#include "presets/preset_values.h"
#include "presets/scene_params.h"
#include "presets/xml_document.h"

namespace {

std::string TexturePath(const std::string& basePath, const char* name)
{
    return basePath + "/resources/textures/" + name;
}

// A refused name leaves the path as it was, like a missing key.
void ApplyTexture(const std::string& basePath, std::string& path, const char* name)
{
    if (IsSafeTextureName(name))
        path = TexturePath(basePath, name);
}

}  // namespace

void ApplyDefaultScene(SceneParams& scene, const std::string& basePath)
{
    scene.fov = 45.0f;
    scene.aspectRatio = 1.33f;
    scene.worldRotation = {1.0f, 0.5f, 0.25f};
    scene.cubeMapPath = TexturePath(basePath, "cube.dds");
    scene.diffuseMapPath = TexturePath(basePath, "cube_diffuse.dds");
    scene.specularMapPath = TexturePath(basePath, "cube_specular.dds");
    scene.showCube = true;
    scene.blendStyle = 1;
}

void ApplyDefaultBlobs(Blobby& blobby)
{
    blobby.moveScale = 0.3f;
    blobby.blobs[0] = {{0.5f, 0.5f, 0.5f}, 0.25f, {2.0f, 4.0f, 0.0f}};
    blobby.blobs[1] = {{0.6f, 0.5f, 0.5f}, 0.51f, {-4.0f, 2.0f, 0.0f}};
    blobby.blobs[2] = {{0.3f, 0.5f, 0.3f}, 0.1f, {-2.0f, 0.0f, 3.0f}};
    blobby.blobs[3] = {{0.5f, 0.5f, 0.5f}, 0.25f, {0.0f, 2.0f, 1.0f}};
    blobby.blobs[4] = {{0.5f, 0.5f, 0.5f}, 0.15f, {0.5f, 0.0f, 1.0f}};
    blobby.SetResolution(32);
    blobby.threshold = 24.0f;
}

void ApplyDefaults(const PresetTarget& target)
{
    ApplyDefaultScene(target.scene, target.basePath);
    ApplyDefaultBlobs(target.blobby);
}

void ApplyPresetKey(const PresetTarget& target, int key, const char* text)
{
    if (text == nullptr)
        return;
    SceneParams& scene = target.scene;
    Blobby& blobby = target.blobby;
    switch (key) {
    case kKeyFov: scene.fov = ParseFloat(text); break;
    case kKeyAspectRatio: scene.aspectRatio = ParseFloat(text); break;
    case kKeyShowCube: scene.showCube = ParseFlag(text); break;
    case kKeyBgTopColour: ParseColour(scene.bgTopColour, text); break;
    case kKeyBgBottomColour: ParseColour(scene.bgBottomColour, text); break;
    case kKeyGlobalSpeed: scene.globalSpeed = ParseFloat(text); break;
    case kKeyWorldRotation: ParseVector3(scene.worldRotation, text); break;
    case kKeyNumBlobs: {
        // The field has five slots; it clamps too, but the state stays sane.
        const int32_t count = ParseInt(text);
        blobby.blobCount = count > kMaxBlobs ? kMaxBlobs : count;
        break;
    }
    case kKeyCubeMap: ApplyTexture(target.basePath, scene.cubeMapPath, text); break;
    case kKeyDiffuseCubeMap: ApplyTexture(target.basePath, scene.diffuseMapPath, text); break;
    case kKeySpecularCubeMap: ApplyTexture(target.basePath, scene.specularMapPath, text); break;
    case kKeyBlendStyle: scene.blendStyle = ParseInt(text); break;
    case kKeyMoveScale: blobby.moveScale = ParseFloat(text); break;
    case kKeySmoothness: {
        // The work grows with the cube of the resolution; 0 and below pass
        // unchanged and give an empty mesh.
        const int32_t resolution = ParseInt(text);
        blobby.SetResolution(resolution > kMaxResolution ? kMaxResolution : resolution);
        break;
    }
    case kKeyBlobbiness: blobby.threshold = ParseFloat(text); break;
    case kKeyBlob1:
    case kKeyBlob2:
    case kKeyBlob3:
    case kKeyBlob4:
    case kKeyBlob5: ParseBlob(blobby.blobs[key - kKeyBlob1], text); break;
    default: break;
    }
}

size_t ApplyPresetDocument(const PresetTarget& target, const CXmlDocument& document)
{
    const PresetTagIndex index(document);
    // Each key's conversion writes its own target, whole, from the text
    // alone, so applying every element in turn leaves each key's last usable
    // text in force. The walk only notes which tag that is; many tags can
    // read one text, so a text is read at most once for the walk (texture
    // names, whose refusal makes a tag unusable) and once to apply it.
    int32_t lastUsable[kPresetKeyCount];
    std::fill(std::begin(lastUsable), std::end(lastUsable), 0);
    std::unordered_map<int32_t, bool> safeTextureTexts;  // by text start
    char text[kTextCapacity];
    size_t textsRead = 0;
    for (const int32_t element : index.Elements()) {
        for (int key = 0; key < kPresetKeyCount; ++key) {
            const int32_t position = index.FindKey(element, key);
            if (position == 0 || position == lastUsable[key])
                continue;
            const int32_t start = index.TextStartOf(position);
            if (start < 0)
                continue;  // no text: the key counts as missing
            if (kPresetKeys[key].kind == PresetValueKind::Texture) {
                auto [known, isNew] = safeTextureTexts.try_emplace(start, false);
                if (isNew) {
                    known->second = IsSafeTextureName(index.TextAt(position, text));
                    ++textsRead;
                }
                if (!known->second)
                    continue;  // a refused name leaves the path as it was
            }
            lastUsable[key] = position;
        }
    }
    for (int key = 0; key < kPresetKeyCount; ++key) {
        if (lastUsable[key] == 0)
            continue;
        ApplyPresetKey(target, key, index.TextAt(lastUsable[key], text));
        ++textsRead;
    }
    return textsRead;
}

void LoadPreset(const PresetTarget& target, const std::vector<std::string>& names, int32_t selected)
{
    CXmlDocument document;
    ApplyDefaults(target);
    if (selected < 0 || static_cast<size_t>(selected) >= names.size())
        return;
    const std::string path = target.basePath + "/resources/presets/" + names[selected] + ".xml";
    if (document.LoadFromFile(path.c_str()) != CXmlDocument::kLoaded)
        return;
    ApplyPresetDocument(target, document);
    document.Reset();
}
