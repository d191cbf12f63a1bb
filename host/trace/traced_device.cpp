/*
 * Records the calls made on the proxy and passes them to the real device. Setters and draws write
 * their line first and then forward; creations forward first, because their line ends in the id of
 * the new object. Objects passed in go through ResolveHandle, which yields the id for the line
 * and, for buffers and textures, the real pointer to pass on. The real device's results are
 * returned unchanged.
 */
#include "host/trace/traced_device.h"

#include <utility>

#include "host/trace/traced_cube_texture.h"
#include "host/trace/traced_resource.h"
#include "host/trace/traced_vertex_buffer.h"

TracedDevice::TracedDevice(std::shared_ptr<TraceState> trace, IDirect3DDevice9* real)
    : trace_(std::move(trace)), real_(real)
{
}

void TracedDevice::RecordName(const char* method)
{
    Record(*trace_, LineFields(method));
}

std::string TracedDevice::NameNewHandle(HRESULT result, void* handle, const char* kind)
{
    // The result is tested first, since after a failed creation the handle's value means nothing.
    // No id is used up in that case, so the next success still gets the next number.
    if (FAILED(result) || !handle)
        return "null";
    std::string id = NewHandleId(*trace_, kind);
    // Replaces any earlier name for this address: when a shader has been freed and a new one lands
    // in the same place, later lines show the new id.
    trace_->handleIds[handle] = id;
    return id;
}

HRESULT WINAPI TracedDevice::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // The proxy must answer for these two itself. A caller that got the real device here would
    // make its calls without leaving lines.
    if (IsEqualGUID(riid, __uuidof(IUnknown)) || IsEqualGUID(riid, __uuidof(IDirect3DDevice9))) {
        // By COM's rules a pointer handed out carries a reference; it is taken on the real device,
        // where the matching Release will go.
        AddRef();
        *object = this;
        return S_OK;
    }
    return real_->QueryInterface(riid, object);
}

HRESULT WINAPI TracedDevice::Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                   DWORD stencil)
{
    // Of the rectangles only the number is written, not their edges. The colour is in hex so that
    // its alpha, red, green and blue bytes can be read off.
    Record(*trace_, LineFields("Clear").Add(rectCount).Add(flags).AddHex(colour).Add(z).Add(stencil));
    return real_->Clear(rectCount, rects, flags, colour, z, stencil);
}

HRESULT WINAPI TracedDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // The cast settles which Add overload an enum goes to, so it prints as an unsigned decimal.
    // The other methods that record an enum do the same.
    Record(*trace_, LineFields("SetRenderState").Add(static_cast<DWORD>(state)).Add(value));
    return real_->SetRenderState(state, value);
}

HRESULT WINAPI TracedDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    Record(*trace_, LineFields("SetSamplerState").Add(sampler).Add(static_cast<DWORD>(type)).Add(value));
    return real_->SetSamplerState(sampler, type, value);
}

HRESULT WINAPI TracedDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    Record(*trace_, LineFields("SetTextureStageState").Add(stage).Add(static_cast<DWORD>(type)).Add(value));
    return real_->SetTextureStageState(stage, type, value);
}

HRESULT WINAPI TracedDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    // Resolved once for both uses: the line needs the id, and the real device needs its own
    // object, not a wrapper class it knows nothing of.
    const auto resolved = ResolveHandle(*trace_, texture, "tex");
    Record(*trace_, LineFields("SetTexture").Add(stage).Add(resolved.id));
    return real_->SetTexture(stage, resolved.real);
}

HRESULT WINAPI TracedDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    Record(*trace_, LineFields("SetTransform").Add(static_cast<DWORD>(state)).AddMatrix(matrix));
    return real_->SetTransform(state, matrix);
}

HRESULT WINAPI TracedDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    // Only the id is taken. Shaders are handed out unwrapped, so `shader` is already the real
    // object and is forwarded as it came.
    Record(*trace_, LineFields("SetPixelShader").Add(ResolveHandle(*trace_, shader, "ps").id));
    return real_->SetPixelShader(shader);
}

HRESULT WINAPI TracedDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    Record(*trace_, LineFields("SetVertexShader").Add(ResolveHandle(*trace_, shader, "vs").id));
    return real_->SetVertexShader(shader);
}

HRESULT WINAPI TracedDevice::SetFVF(DWORD fvf)
{
    Record(*trace_, LineFields("SetFVF").Add(fvf));
    // Remembered for DrawPrimitiveUP, whose arguments say nothing about the vertex format.
    trace_->currentFvf = fvf;
    return real_->SetFVF(fvf);
}

HRESULT WINAPI TracedDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    RecordName("SetVertexDeclaration");
    // A declaration replaces the format; the draw's bytes can no longer be
    // decoded by an FVF.
    trace_->currentFvf = 0;
    return real_->SetVertexDeclaration(declaration);
}

HRESULT WINAPI TracedDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    const auto resolved = ResolveHandle(*trace_, buffer, "vb");
    Record(*trace_, LineFields("SetStreamSource").Add(stream).Add(resolved.id).Add(offset).Add(stride));
    return real_->SetStreamSource(stream, resolved.real, offset, stride);
}

HRESULT WINAPI TracedDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    Record(*trace_, LineFields("DrawPrimitive").Add(static_cast<DWORD>(type)).Add(startVertex).Add(primitiveCount));
    return real_->DrawPrimitive(type, startVertex, primitiveCount);
}

HRESULT WINAPI TracedDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* data, UINT stride)
{
    // The call gives primitives, not vertices, so the count is derived: 2 primitives of a triangle
    // list make 6 vertices. Those vertices are read from `data` here, before the real device sees
    // them, so `data` must hold them all up to the tracing limit.
    Record(*trace_, LineFields("DrawPrimitiveUP")
                        .Add(static_cast<DWORD>(type))
                        .Add(primitiveCount)
                        .Add(stride)
                        .AddVertices(data, VerticesOfPrimitives(type, primitiveCount), stride, trace_->currentFvf));
    return real_->DrawPrimitiveUP(type, primitiveCount, data, stride);
}

HRESULT WINAPI TracedDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                                IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle)
{
    // Has to come first, as the wrapper is built around the buffer that this call returns.
    const HRESULT result = real_->CreateVertexBuffer(length, usage, fvf, pool, buffer, sharedHandle);
    std::string id = "null";
    // The pointers are checked even after success, so no wrapper is ever built around null; the
    // line then ends in "null".
    if (SUCCEEDED(result) && buffer && *buffer) {
        // The wrapper gets its own share of the state through trace_, so it can outlive this
        // proxy. From the next statement on the caller holds the wrapper and no longer sees the
        // real buffer.
        auto* traced = new TracedVertexBuffer(trace_, *buffer, length);
        *buffer = traced;
        id = traced->Id();
    }
    Record(*trace_, LineFields("CreateVertexBuffer")
                        .Add(length)
                        .Add(usage)
                        .Add(fvf)
                        .Add(static_cast<DWORD>(pool))
                        .Add("->")
                        .Add(id));
    return result;
}

HRESULT WINAPI TracedDevice::CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format,
                                               D3DPOOL pool, IDirect3DCubeTexture9** texture, HANDLE* sharedHandle)
{
    const HRESULT result = real_->CreateCubeTexture(edgeLength, levels, usage, format, pool, texture, sharedHandle);
    std::string id = "null";
    if (SUCCEEDED(result) && texture && *texture) {
        // Replaces the caller's pointer as CreateVertexBuffer does, so that calls on the texture
        // itself pass through the trace.
        auto* traced = new TracedCubeTexture(trace_, *texture);
        *texture = traced;
        id = traced->Id();
    }
    Record(*trace_, LineFields("CreateCubeTexture")
                        .Add(edgeLength)
                        .Add(levels)
                        .Add(usage)
                        .Add(static_cast<DWORD>(format))
                        .Add(static_cast<DWORD>(pool))
                        .Add("->")
                        .Add(id));
    return result;
}

HRESULT WINAPI TracedDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                           D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* sharedHandle)
{
    const HRESULT result = real_->CreateTexture(width, height, levels, usage, format, pool, texture, sharedHandle);
    // A null `texture` is turned into a null handle rather than dereferenced, and is recorded as
    // "null".
    const std::string id = NameNewHandle(result, texture ? *texture : nullptr, "tex");
    Record(*trace_, LineFields("CreateTexture")
                        .Add(width)
                        .Add(height)
                        .Add(levels)
                        .Add(usage)
                        .Add(static_cast<DWORD>(format))
                        .Add(static_cast<DWORD>(pool))
                        .Add("->")
                        .Add(id));
    return result;
}

HRESULT WINAPI TracedDevice::CreateVertexShader(const DWORD* byteCode, IDirect3DVertexShader9** shader)
{
    const HRESULT result = real_->CreateVertexShader(byteCode, shader);
    // The byte code is not written to the line, so shaders can be told apart by their ids alone.
    const std::string id = NameNewHandle(result, shader ? *shader : nullptr, "vs");
    Record(*trace_, LineFields("CreateVertexShader").Add("->").Add(id));
    return result;
}

HRESULT WINAPI TracedDevice::CreatePixelShader(const DWORD* byteCode, IDirect3DPixelShader9** shader)
{
    const HRESULT result = real_->CreatePixelShader(byteCode, shader);
    const std::string id = NameNewHandle(result, shader ? *shader : nullptr, "ps");
    Record(*trace_, LineFields("CreatePixelShader").Add("->").Add(id));
    return result;
}

HRESULT WINAPI TracedDevice::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination)
{
    // Either side may be a wrapper, so both are unwrapped before the real device gets them.
    const auto from = ResolveHandle(*trace_, source, "tex");
    const auto to = ResolveHandle(*trace_, destination, "tex");
    Record(*trace_, LineFields("UpdateTexture").Add(from.id).Add(to.id));
    return real_->UpdateTexture(from.real, to.real);
}

HRESULT WINAPI TracedDevice::ProcessVertices(UINT sourceStart, UINT destinationIndex, UINT vertexCount,
                                             IDirect3DVertexBuffer9* destination,
                                             IDirect3DVertexDeclaration9* declaration, DWORD flags)
{
    // Only the destination buffer is named in the line; the start, index, count and flags are
    // passed on without being written.
    const auto to = ResolveHandle(*trace_, destination, "vb");
    Record(*trace_, LineFields("ProcessVertices").Add(to.id));
    return real_->ProcessVertices(sourceStart, destinationIndex, vertexCount, to.real, declaration, flags);
}
