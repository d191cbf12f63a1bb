// The Direct3D 9 interfaces that the portable core names, declared only, so
// that the core compiles against the same declarations on both targets and
// never sees d3d9.h or windows.h. The code that calls a device (render/, and
// the one Release in iso_surface.cpp) includes <d3d9.h> itself.
#pragma once

struct IDirect3DDevice9;
struct IDirect3DVertexBuffer9;
struct IDirect3DCubeTexture9;
