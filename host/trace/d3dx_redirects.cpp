// The module's D3DX calls, routed through the trace by its import table.
// The cube-texture loader gets the real device, so that the device calls
// D3DX makes inside it never reach the proxy and never show up as the
// module's; the texture it returns is wrapped to carry an id.
#include "host/trace/device_trace.h"

#include <d3dx9.h>

#include "host/module/import_patch.h"
#include "host/trace/trace_state.h"
#include "host/trace/traced_cube_texture.h"

namespace {

using CreateCubeTextureFn = HRESULT(WINAPI*)(IDirect3DDevice9*, const void*, UINT, IDirect3DCubeTexture9**);
using RotationFn = D3DXMATRIX*(WINAPI*)(D3DXMATRIX*, FLOAT, FLOAT, FLOAT);
using LookAtFn = D3DXMATRIX*(WINAPI*)(D3DXMATRIX*, const D3DXVECTOR3*, const D3DXVECTOR3*, const D3DXVECTOR3*);
using PerspectiveFn = D3DXMATRIX*(WINAPI*)(D3DXMATRIX*, FLOAT, FLOAT, FLOAT, FLOAT);

// The d3dx9_43.dll functions, as found in the first import table patched.
CreateCubeTextureFn originalCreateCubeTexture = nullptr;
RotationFn originalRotation = nullptr;
LookAtFn originalLookAt = nullptr;
PerspectiveFn originalPerspective = nullptr;

void AddVector(LineFields& fields, const D3DXVECTOR3* vector)
{
    if (!vector) {
        fields.Add("null");
        return;
    }
    fields.Add(vector->x).Add(vector->y).Add(vector->z);
}

HRESULT WINAPI TracedCreateCubeTextureFromFileInMemory(IDirect3DDevice9* device, const void* data, UINT size,
                                                       IDirect3DCubeTexture9** texture)
{
    TraceState* trace = TraceOfProxyDevice(device);
    if (!trace)
        return originalCreateCubeTexture(device, data, size, texture);
    const HRESULT result = originalCreateCubeTexture(trace->realDevice, data, size, texture);
    std::string id = "null";
    if (SUCCEEDED(result) && texture && *texture) {
        auto* traced = new TracedCubeTexture(trace->shared_from_this(), *texture);
        *texture = traced;
        id = traced->Id();
    }
    Record(*trace, LineFields("D3DXCreateCubeTextureFromFileInMemory")
                       .Add(size)
                       .Add("->")
                       .Add(id)
                       .Add("hr=" + FormatHex(static_cast<uint32_t>(result))));
    return result;
}

D3DXMATRIX* WINAPI TracedMatrixRotationYawPitchRoll(D3DXMATRIX* out, FLOAT yaw, FLOAT pitch, FLOAT roll)
{
    if (TraceState* trace = NewestTrace())
        Record(*trace, LineFields("D3DXMatrixRotationYawPitchRoll").Add(yaw).Add(pitch).Add(roll));
    return originalRotation(out, yaw, pitch, roll);
}

D3DXMATRIX* WINAPI TracedMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                        const D3DXVECTOR3* up)
{
    if (TraceState* trace = NewestTrace()) {
        LineFields fields("D3DXMatrixLookAtLH");
        AddVector(fields, eye);
        AddVector(fields, at);
        AddVector(fields, up);
        Record(*trace, fields);
    }
    return originalLookAt(out, eye, at, up);
}

D3DXMATRIX* WINAPI TracedMatrixPerspectiveFovLH(D3DXMATRIX* out, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf)
{
    if (TraceState* trace = NewestTrace())
        Record(*trace, LineFields("D3DXMatrixPerspectiveFovLH").Add(fovy).Add(aspect).Add(zn).Add(zf));
    return originalPerspective(out, fovy, aspect, zn, zf);
}

// Points `module`'s import of `name` at `replacement` and keeps the first
// real address seen; a second patch of the same module finds the
// replacement already there and must not take it for the original.
template <class Function>
void Redirect(HMODULE module, const char* name, Function replacement, Function& original)
{
    void* previous = PatchImport(module, "d3dx9_43.dll", name, reinterpret_cast<void*>(replacement));
    if (previous && previous != reinterpret_cast<void*>(replacement) && !original)
        original = reinterpret_cast<Function>(previous);
}

}  // namespace

void TraceModuleImports(HMODULE module)
{
    if (!module)
        return;
    Redirect(module, "D3DXCreateCubeTextureFromFileInMemory", &TracedCreateCubeTextureFromFileInMemory,
             originalCreateCubeTexture);
    Redirect(module, "D3DXMatrixRotationYawPitchRoll", &TracedMatrixRotationYawPitchRoll, originalRotation);
    Redirect(module, "D3DXMatrixLookAtLH", &TracedMatrixLookAtLH, originalLookAt);
    Redirect(module, "D3DXMatrixPerspectiveFovLH", &TracedMatrixPerspectiveFovLH, originalPerspective);
}
