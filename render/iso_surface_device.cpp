// The device side of IsoSurface: the mesh's vertex buffer, filled and drawn
// every frame.
#include <d3d9.h>

#include <algorithm>

#include "iso/iso_surface.h"
#include "render/release_handle.h"
#include "render/vertex_formats.h"

void IsoSurface::CreateVertexBuffer(IDirect3DDevice9* device)
{
    // A second set-up in one run makes a new buffer; the old one must not leak.
    ReleaseHandle(vertexBuffer);
    device->CreateVertexBuffer(kMaxMeshVertices * sizeof(MeshVertex), 0, kMeshFvf, D3DPOOL_DEFAULT, &vertexBuffer,
                               nullptr);
}

void IsoSurface::Render(IDirect3DDevice9* device)
{
    if (!vertexBuffer)
        return;
    // The counts are public; never trust them past the buffer's capacity.
    const int count = std::clamp(vertexCount, 0, kMaxMeshVertices);
    void* memory = nullptr;
    vertexBuffer->Lock(0, static_cast<UINT>(count) * sizeof(MeshVertex), &memory, 0);
    if (!memory)
        return;
    MeshVertex* out = static_cast<MeshVertex*>(memory);
    for (int i = 0; i < count; ++i) {
        const Vec3& p = vertices[i];
        // Centres the field's unit cube on the origin, about which the
        // world matrix turns the mesh.
        out[i] = {{p.x - 0.5f, p.y - 0.5f, p.z - 0.5f}, normals[i], 0xFFFFFFFFu, p.x, p.y};
    }
    vertexBuffer->Unlock();
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(MeshVertex));
    device->SetFVF(kMeshFvf);
    const int triangles = std::max(0, std::min(triangleCount, count / 3));
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(triangles));
}
