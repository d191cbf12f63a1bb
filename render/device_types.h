// The Direct3D 9 handle types that the portable core stores. Windows builds
// take them from d3d9.h; native builds never touch a device, so the types
// only need to be named.
#pragma once

#if defined(_WIN32)
#include <d3d9.h>
#else
struct IDirect3DDevice9;
struct IDirect3DVertexBuffer9;
struct IDirect3DCubeTexture9;
#endif
