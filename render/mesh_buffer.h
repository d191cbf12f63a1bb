// The mesh's vertex buffer: made once per run at the engine's store
// capacity, filled from the engine's vertices and normals and drawn every
// frame.
#pragma once

#include "render/d3d9_forward.h"

class IsoSurface;

// Releases what buffer holds (a second set-up in one run must not leak the
// first buffer), then creates a buffer of kMaxMeshVertices mesh vertices
// into it (left empty if creation fails).
void CreateMeshBuffer(IDirect3DDevice9* device, IDirect3DVertexBuffer9*& buffer);

// Uploads the surface's mesh, centred on the origin, and draws its
// triangles as one list; an empty buffer skips the frame's mesh.
void DrawMesh(IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer, const IsoSurface& surface);
