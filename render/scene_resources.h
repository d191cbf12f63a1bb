// What a run makes on the device and the frame draws with: the three cube
// textures, the skybox and mesh buffers, and the gradient's vertices. Each
// handle holds the module's one reference, or is empty.
#pragma once

#include "render/d3d9_forward.h"
#include "render/vertex_formats.h"

struct SceneResources {
    IDirect3DCubeTexture9* environmentTexture = nullptr;
    IDirect3DCubeTexture9* diffuseTexture = nullptr;
    IDirect3DCubeTexture9* specularTexture = nullptr;
    IDirect3DVertexBuffer9* skyboxBuffer = nullptr;
    IDirect3DVertexBuffer9* meshBuffer = nullptr;
    BackgroundVertex backgroundVertices[4] = {};
};
