// Loading a cube-map image file into a cube texture with D3DX.
#pragma once

#include <cstdint>
#include <string>

#include "render/device_types.h"

// Returned when the file cannot be opened; the texture handle is untouched.
constexpr int32_t kCubeTextureNotOpened = -1;

// Reads the file at path whole and hands its bytes to
// D3DXCreateCubeTextureFromFileInMemory. Returns kCubeTextureNotOpened, the
// loader's result (D3D_OK when texture now owns one new reference), or a
// failure of its own for a file that cannot be sized or read, one longer
// than kMaxDdsCubeFileBytes (refused before it is read), memory that cannot
// be had, or bytes that IsCompleteDdsCubeMap refuses; on every failure
// texture stays as it was.
int32_t LoadCubeTexture(IDirect3DDevice9* device, const std::string& path, IDirect3DCubeTexture9*& texture);
