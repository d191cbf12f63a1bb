// The three kinds of map. RenderMap makes the procedural ones, six faces of
// packed A8R8G8B8 texels in Direct3D's face order; panorama_maps.h makes the
// same kinds from a panorama.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/cubemaps/sky_scene.h"

enum class MapKind {
    environment,  // the skybox: the scene as it is
    diffuse,      // the scene blurred by a cosine lobe: soft, low-frequency light
    specular,     // procedural: dark but for tight highlights of the lights and a
                  // faint sky; from a panorama: its glossy (Phong) reflection
};

// "environment", "diffuse" or "specular"; false for an unknown name.
bool FindMapKind(const std::string& name, MapKind& kind);
const char* MapKindName(MapKind kind);

std::vector<uint32_t> RenderMap(MapKind kind, const SkyScene& scene, int edge);
