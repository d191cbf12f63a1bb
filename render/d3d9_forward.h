// The Direct3D 9 interfaces that portable headers name, declared only, so
// that the records holding device handles compile against the same
// declarations on both targets and never see d3d9.h or windows.h. The code
// that calls a device includes <d3d9.h> itself.
#pragma once

struct IDirect3DDevice9;
struct IDirect3DVertexBuffer9;
struct IDirect3DCubeTexture9;
