#include "render/mesh_buffer.h"

#include <d3d9.h>

#include <algorithm>

#include "iso/iso_surface.h"
#include "render/release_handle.h"
#include "render/vertex_formats.h"

void CreateMeshBuffer(IDirect3DDevice9* device, IDirect3DVertexBuffer9*& buffer)
{
    ReleaseHandle(buffer);
    device->CreateVertexBuffer(kMaxMeshVertices * sizeof(MeshVertex), 0, kMeshFvf, D3DPOOL_DEFAULT, &buffer, nullptr);
}

void DrawMesh(IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer, const IsoSurface& surface)
{
    if (!buffer)
        return;
    // The counts are public; never trust them past the buffer's capacity.
    const int count = std::clamp(surface.vertexCount, 0, kMaxMeshVertices);
    void* memory = nullptr;
    buffer->Lock(0, static_cast<UINT>(count) * sizeof(MeshVertex), &memory, 0);
    if (!memory)
        return;
    MeshVertex* out = static_cast<MeshVertex*>(memory);
    for (int i = 0; i < count; ++i) {
        const Vec3& p = surface.vertices[i];
        // Centres the field's unit cube on the origin, about which the
        // world matrix turns the mesh.
        out[i] = {{p.x - 0.5f, p.y - 0.5f, p.z - 0.5f}, surface.normals[i], 0xFFFFFFFFu, p.x, p.y};
    }
    buffer->Unlock();
    device->SetStreamSource(0, buffer, 0, sizeof(MeshVertex));
    device->SetFVF(kMeshFvf);
    const int triangles = std::max(0, std::min(surface.triangleCount, count / kVerticesPerTriangle));
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(triangles));
}
