// The vertex layouts handed to the device.
#pragma once

#include <cstdint>

#include "iso/vec3.h"

// Screen-space gradient vertex: FVF XYZRHW | DIFFUSE (0x44).
struct BackgroundVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
constexpr uint32_t kBackgroundFvf = 0x44;

// Skybox cube vertex: FVF XYZ | NORMAL (0x12).
struct SkyboxVertex {
    Vec3 position;
    Vec3 normal;
};
constexpr uint32_t kSkyboxFvf = 0x12;

// Mesh vertex: FVF XYZ | NORMAL | DIFFUSE | TEX1 (0x152).
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kMeshFvf = 0x152;

static_assert(sizeof(BackgroundVertex) == 20, "BackgroundVertex is 20 bytes");
static_assert(sizeof(SkyboxVertex) == 24, "SkyboxVertex is 24 bytes");
static_assert(sizeof(MeshVertex) == 36, "MeshVertex is 36 bytes");
