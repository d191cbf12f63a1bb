// Loading a cube-map image file into a cube texture with D3DX.
#pragma once

#include <string>

#include "render/d3d9_forward.h"

// Reads the file at path whole and hands its bytes to
// D3DXCreateCubeTextureFromFileInMemory; when that makes a texture, texture
// owns its one reference. A file that cannot be opened, sized or read, one
// longer than kMaxDdsCubeFileBytes (refused before it is read), memory that
// cannot be had, bytes that IsCompleteDdsCubeMap refuses, or a loader
// failure leave texture as it was: the frame then draws without it.
void LoadCubeTexture(IDirect3DDevice9* device, const std::string& path, IDirect3DCubeTexture9*& texture);
