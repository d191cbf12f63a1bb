// The device the module is given under a trace. Every call goes on to the
// real device; the calls the module makes are recorded with their
// arguments, other calls that change state, create or draw by their name
// alone, and reads not at all, so that what D3DX or the host asks of the
// device cannot clutter the trace.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <memory>

#include "host/trace/trace_state.h"

// A call passed on without a line.
#define TRACE_FORWARD(Result, Method, Params, Args) \
    Result WINAPI Method Params override            \
    {                                               \
        return real_->Method Args;                  \
    }
// A call passed on after a line with the method's name alone.
#define TRACE_NAME_ONLY(Result, Method, Params, Args) \
    Result WINAPI Method Params override              \
    {                                                 \
        RecordName(#Method);                          \
        return real_->Method Args;                    \
    }

// Stands in for the device by handing calls on to real_. The two macros pass arguments and results
// through untouched, so they suit only methods that neither take an object the trace may have
// wrapped nor create one it must wrap or name. A method that does so needs a body of its own, or
// the real device would be given a wrapper in place of its own object. The proxy's life is ruled
// by the DeviceTrace that owns it, not by the reference count it reports.
class TracedDevice : public IDirect3DDevice9 {
public:
    // Only stores its arguments. No reference is added to `real`, so the device must outlive the
    // proxy, and `trace` must not be null because recording dereferences it.
    TracedDevice(std::shared_ptr<TraceState> trace, IDirect3DDevice9* real);

    // Identity and references: the proxy answers for the device interfaces;
    // counts are the real device's.
    HRESULT WINAPI QueryInterface(REFIID riid, void** object) override;
    // Counts on the real device, so the module gets back the same number it would see without a
    // trace.
    ULONG WINAPI AddRef() override { return real_->AddRef(); }
    // Gives up one reference of the real device and never deletes the proxy, even when the count
    // returned is 0. The unique_ptr in DeviceTrace does that, and a `delete this` here would
    // destroy the proxy twice.
    ULONG WINAPI Release() override { return real_->Release(); }

    // The module's calls, recorded with their arguments.
    HRESULT WINAPI Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                         DWORD stencil) override;
    // Both numbers are decimal: D3DRS_ZENABLE (7) set to TRUE reads "SetRenderState 7 1". This
    // also holds for states whose DWORD carries the bits of a float, so 1.0f shows up as
    // 1065353216.
    HRESULT WINAPI SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    // Written in argument order, sampler first. Linear magnification on sampler 0, that is
    // D3DSAMP_MAGFILTER (5) set to D3DTEXF_LINEAR (2), reads "SetSamplerState 0 5 2".
    HRESULT WINAPI SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    // Written as stage, type and value. Modulating the colour in stage 0, D3DTSS_COLOROP (1) set
    // to D3DTOP_MODULATE (4), reads "SetTextureStageState 0 1 4".
    HRESULT WINAPI SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    // Takes wrapped cube textures and unwrapped 2D textures alike, as both arrive through the base
    // interface. The line gives the stage and then the id, as in "SetTexture 0 tex1".
    HRESULT WINAPI SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    // After the state come sixteen floats, row by row, so in a Direct3D matrix the translation is
    // the 13th to 15th of them. A null matrix gives the single field "null" in their place.
    HRESULT WINAPI SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    // The id in the line is the one CreatePixelShader gave the shader, so a line "SetPixelShader
    // ps2" points back to the creation that ended in "-> ps2".
    HRESULT WINAPI SetPixelShader(IDirect3DPixelShader9* shader) override;
    // Works as SetPixelShader does, but under the kind "vs". Ids are counted per kind, so vs1 and
    // ps1 can both occur in one trace.
    HRESULT WINAPI SetVertexShader(IDirect3DVertexShader9* shader) override;
    // The format is written in decimal: D3DFVF_XYZ | D3DFVF_DIFFUSE is 0x42 and reads "SetFVF 66".
    // The call also decides how later DrawPrimitiveUP lines are decoded, through the currentFvf
    // field that SetVertexDeclaration clears.
    HRESULT WINAPI SetFVF(DWORD fvf) override;
    // Fields follow the arguments, as in "SetStreamSource 0 vb1 0 24" for a buffer of 24-byte
    // vertices on stream 0. The stride is not remembered: DrawPrimitiveUP decodes by the stride of
    // its own call.
    HRESULT WINAPI SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    // Shows only the range, because the vertices lie in a buffer bound earlier: "DrawPrimitive 5 0
    // 2" is a triangle strip (5) of two triangles from vertex 0. Which buffer it reads has to be
    // taken from the SetStreamSource lines before it.
    HRESULT WINAPI DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    // The vertices come with the call, so they are part of the line. Two triangles as a strip, in
    // D3DFVF_XYZ | D3DFVF_DIFFUSE with stride 16, give "5 2 16" and then 4 vertices of 4 fields
    // each: three floats and a hex colour. The limit on traced vertices shortens only the line;
    // the real draw still gets the full count.
    HRESULT WINAPI DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* data, UINT stride) override;
    // On success `*buffer` is a wrapper, which the calls that take vertex buffers must unwrap
    // again. A managed buffer of 96 bytes with FVF 66 and no usage flags, the first of the run,
    // reads "CreateVertexBuffer 96 0 66 1 -> vb1". A failed creation is recorded too, ending in
    // "-> null".
    HRESULT WINAPI CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                      IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle) override;

    // Creations that hand out ids, and calls that take wrapped objects.
    HRESULT WINAPI CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     IDirect3DCubeTexture9** texture, HANDLE* sharedHandle) override;
    // The caller gets the real texture: it has an id but no wrapper, so locks and releases made on
    // it leave no line. A managed 64 by 64 texture with one level in D3DFMT_A8R8G8B8 (21) reads
    // "CreateTexture 64 64 1 0 21 1 -> " and its id.
    HRESULT WINAPI CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                 IDirect3DTexture9** texture, HANDLE* sharedHandle) override;
    // Names the shader by its address in handleIds, which is how SetVertexShader can find the id
    // later. The shader itself goes to the caller unwrapped.
    HRESULT WINAPI CreateVertexShader(const DWORD* byteCode, IDirect3DVertexShader9** shader) override;
    // Does for the kind "ps" what CreateVertexShader does for "vs", so a first success reads
    // "CreatePixelShader -> ps1" and a failure "CreatePixelShader -> null".
    HRESULT WINAPI CreatePixelShader(const DWORD* byteCode, IDirect3DPixelShader9** shader) override;
    // Its line is the bare name, yet it cannot be a TRACE_NAME_ONLY method because it must also
    // reset currentFvf. Until the next SetFVF, vertices passed to DrawPrimitiveUP are then shown
    // as hex.
    HRESULT WINAPI SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    // Records the source before the destination, as in "UpdateTexture tex1 tex2". A plain forward
    // would not do, since wrapped cube textures can come in through the base interface.
    HRESULT WINAPI UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination) override;
    // Has its own body for the sake of `destination`, which may be a wrapped vertex buffer. The
    // declaration is never wrapped, so it goes on as it is.
    HRESULT WINAPI ProcessVertices(UINT sourceStart, UINT destinationIndex, UINT vertexCount,
                                   IDirect3DVertexBuffer9* destination, IDirect3DVertexDeclaration9* declaration,
                                   DWORD flags) override;

    // Other calls that change state, create or draw.
    TRACE_NAME_ONLY(HRESULT, EvictManagedResources, (), ())
    TRACE_NAME_ONLY(HRESULT, CreateAdditionalSwapChain,
                    (D3DPRESENT_PARAMETERS * parameters, IDirect3DSwapChain9** swapChain), (parameters, swapChain))
    TRACE_NAME_ONLY(HRESULT, Reset, (D3DPRESENT_PARAMETERS * parameters), (parameters))
    TRACE_NAME_ONLY(HRESULT, Present, (const RECT* source, const RECT* destination, HWND window, const RGNDATA* dirty),
                    (source, destination, window, dirty))
    TRACE_NAME_ONLY(HRESULT, SetDialogBoxMode, (WINBOOL enable), (enable))
    TRACE_NAME_ONLY(void, SetGammaRamp, (UINT swapChain, DWORD flags, const D3DGAMMARAMP* ramp),
                    (swapChain, flags, ramp))
    TRACE_NAME_ONLY(HRESULT, CreateVolumeTexture,
                    (UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                     IDirect3DVolumeTexture9** texture, HANDLE* sharedHandle),
                    (width, height, depth, levels, usage, format, pool, texture, sharedHandle))
    TRACE_NAME_ONLY(HRESULT, CreateIndexBuffer,
                    (UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                     HANDLE* sharedHandle),
                    (length, usage, format, pool, buffer, sharedHandle))
    TRACE_NAME_ONLY(HRESULT, CreateRenderTarget,
                    (UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                     WINBOOL lockable, IDirect3DSurface9** surface, HANDLE* sharedHandle),
                    (width, height, format, multiSample, quality, lockable, surface, sharedHandle))
    TRACE_NAME_ONLY(HRESULT, CreateDepthStencilSurface,
                    (UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                     WINBOOL discard, IDirect3DSurface9** surface, HANDLE* sharedHandle),
                    (width, height, format, multiSample, quality, discard, surface, sharedHandle))
    TRACE_NAME_ONLY(HRESULT, UpdateSurface,
                    (IDirect3DSurface9 * source, const RECT* sourceRect, IDirect3DSurface9* destination,
                     const POINT* destinationPoint),
                    (source, sourceRect, destination, destinationPoint))
    TRACE_NAME_ONLY(HRESULT, StretchRect,
                    (IDirect3DSurface9 * source, const RECT* sourceRect, IDirect3DSurface9* destination,
                     const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter),
                    (source, sourceRect, destination, destinationRect, filter))
    TRACE_NAME_ONLY(HRESULT, ColorFill, (IDirect3DSurface9 * surface, const RECT* rect, D3DCOLOR colour),
                    (surface, rect, colour))
    TRACE_NAME_ONLY(HRESULT, CreateOffscreenPlainSurface,
                    (UINT width, UINT height, D3DFORMAT format, D3DPOOL pool, IDirect3DSurface9** surface,
                     HANDLE* sharedHandle),
                    (width, height, format, pool, surface, sharedHandle))
    TRACE_NAME_ONLY(HRESULT, SetRenderTarget, (DWORD index, IDirect3DSurface9* surface), (index, surface))
    TRACE_NAME_ONLY(HRESULT, SetDepthStencilSurface, (IDirect3DSurface9 * surface), (surface))
    TRACE_NAME_ONLY(HRESULT, BeginScene, (), ())
    TRACE_NAME_ONLY(HRESULT, EndScene, (), ())
    TRACE_NAME_ONLY(HRESULT, MultiplyTransform, (D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix), (state, matrix))
    TRACE_NAME_ONLY(HRESULT, SetViewport, (const D3DVIEWPORT9* viewport), (viewport))
    TRACE_NAME_ONLY(HRESULT, SetMaterial, (const D3DMATERIAL9* material), (material))
    TRACE_NAME_ONLY(HRESULT, SetLight, (DWORD index, const D3DLIGHT9* light), (index, light))
    TRACE_NAME_ONLY(HRESULT, LightEnable, (DWORD index, WINBOOL enable), (index, enable))
    TRACE_NAME_ONLY(HRESULT, SetClipPlane, (DWORD index, const float* plane), (index, plane))
    TRACE_NAME_ONLY(HRESULT, CreateStateBlock, (D3DSTATEBLOCKTYPE type, IDirect3DStateBlock9** block), (type, block))
    TRACE_NAME_ONLY(HRESULT, BeginStateBlock, (), ())
    TRACE_NAME_ONLY(HRESULT, EndStateBlock, (IDirect3DStateBlock9 * *block), (block))
    TRACE_NAME_ONLY(HRESULT, SetClipStatus, (const D3DCLIPSTATUS9* status), (status))
    TRACE_NAME_ONLY(HRESULT, SetPaletteEntries, (UINT palette, const PALETTEENTRY* entries), (palette, entries))
    TRACE_NAME_ONLY(HRESULT, SetCurrentTexturePalette, (UINT palette), (palette))
    TRACE_NAME_ONLY(HRESULT, SetScissorRect, (const RECT* rect), (rect))
    TRACE_NAME_ONLY(HRESULT, SetSoftwareVertexProcessing, (WINBOOL software), (software))
    TRACE_NAME_ONLY(HRESULT, SetNPatchMode, (float segments), (segments))
    TRACE_NAME_ONLY(HRESULT, DrawIndexedPrimitive,
                    (D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount, UINT startIndex,
                     UINT primitiveCount),
                    (type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount))
    TRACE_NAME_ONLY(HRESULT, DrawIndexedPrimitiveUP,
                    (D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitiveCount, const void* indices,
                     D3DFORMAT indexFormat, const void* data, UINT stride),
                    (type, minIndex, vertexCount, primitiveCount, indices, indexFormat, data, stride))
    TRACE_NAME_ONLY(HRESULT, CreateVertexDeclaration,
                    (const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration),
                    (elements, declaration))
    TRACE_NAME_ONLY(HRESULT, SetVertexShaderConstantF, (UINT start, const float* data, UINT count),
                    (start, data, count))
    TRACE_NAME_ONLY(HRESULT, SetVertexShaderConstantI, (UINT start, const int* data, UINT count), (start, data, count))
    TRACE_NAME_ONLY(HRESULT, SetVertexShaderConstantB, (UINT start, const WINBOOL* data, UINT count),
                    (start, data, count))
    TRACE_NAME_ONLY(HRESULT, SetStreamSourceFreq, (UINT stream, UINT divider), (stream, divider))
    TRACE_NAME_ONLY(HRESULT, SetIndices, (IDirect3DIndexBuffer9 * indices), (indices))
    TRACE_NAME_ONLY(HRESULT, SetPixelShaderConstantF, (UINT start, const float* data, UINT count), (start, data, count))
    TRACE_NAME_ONLY(HRESULT, SetPixelShaderConstantI, (UINT start, const int* data, UINT count), (start, data, count))
    TRACE_NAME_ONLY(HRESULT, SetPixelShaderConstantB, (UINT start, const WINBOOL* data, UINT count),
                    (start, data, count))
    TRACE_NAME_ONLY(HRESULT, DrawRectPatch, (UINT handle, const float* segments, const D3DRECTPATCH_INFO* info),
                    (handle, segments, info))
    TRACE_NAME_ONLY(HRESULT, DrawTriPatch, (UINT handle, const float* segments, const D3DTRIPATCH_INFO* info),
                    (handle, segments, info))
    TRACE_NAME_ONLY(HRESULT, DeletePatch, (UINT handle), (handle))
    TRACE_NAME_ONLY(HRESULT, CreateQuery, (D3DQUERYTYPE type, IDirect3DQuery9** query), (type, query))

    // Reads and cursor calls, passed on without a line.
    TRACE_FORWARD(HRESULT, TestCooperativeLevel, (), ())
    TRACE_FORWARD(UINT, GetAvailableTextureMem, (), ())
    TRACE_FORWARD(HRESULT, GetDirect3D, (IDirect3D9 * *d3d), (d3d))
    TRACE_FORWARD(HRESULT, GetDeviceCaps, (D3DCAPS9 * caps), (caps))
    TRACE_FORWARD(HRESULT, GetDisplayMode, (UINT swapChain, D3DDISPLAYMODE* mode), (swapChain, mode))
    TRACE_FORWARD(HRESULT, GetCreationParameters, (D3DDEVICE_CREATION_PARAMETERS * parameters), (parameters))
    TRACE_FORWARD(HRESULT, SetCursorProperties, (UINT x, UINT y, IDirect3DSurface9* bitmap), (x, y, bitmap))
    TRACE_FORWARD(void, SetCursorPosition, (int x, int y, DWORD flags), (x, y, flags))
    TRACE_FORWARD(WINBOOL, ShowCursor, (WINBOOL show), (show))
    TRACE_FORWARD(HRESULT, GetSwapChain, (UINT index, IDirect3DSwapChain9** swapChain), (index, swapChain))
    TRACE_FORWARD(UINT, GetNumberOfSwapChains, (), ())
    TRACE_FORWARD(HRESULT, GetBackBuffer,
                  (UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface),
                  (swapChain, index, type, surface))
    TRACE_FORWARD(HRESULT, GetRasterStatus, (UINT swapChain, D3DRASTER_STATUS* status), (swapChain, status))
    TRACE_FORWARD(void, GetGammaRamp, (UINT swapChain, D3DGAMMARAMP* ramp), (swapChain, ramp))
    TRACE_FORWARD(HRESULT, GetRenderTargetData, (IDirect3DSurface9 * target, IDirect3DSurface9* destination),
                  (target, destination))
    TRACE_FORWARD(HRESULT, GetFrontBufferData, (UINT swapChain, IDirect3DSurface9* destination),
                  (swapChain, destination))
    TRACE_FORWARD(HRESULT, GetRenderTarget, (DWORD index, IDirect3DSurface9** surface), (index, surface))
    TRACE_FORWARD(HRESULT, GetDepthStencilSurface, (IDirect3DSurface9 * *surface), (surface))
    TRACE_FORWARD(HRESULT, GetTransform, (D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix), (state, matrix))
    TRACE_FORWARD(HRESULT, GetViewport, (D3DVIEWPORT9 * viewport), (viewport))
    TRACE_FORWARD(HRESULT, GetMaterial, (D3DMATERIAL9 * material), (material))
    TRACE_FORWARD(HRESULT, GetLight, (DWORD index, D3DLIGHT9* light), (index, light))
    TRACE_FORWARD(HRESULT, GetLightEnable, (DWORD index, WINBOOL* enable), (index, enable))
    TRACE_FORWARD(HRESULT, GetClipPlane, (DWORD index, float* plane), (index, plane))
    TRACE_FORWARD(HRESULT, GetRenderState, (D3DRENDERSTATETYPE state, DWORD* value), (state, value))
    TRACE_FORWARD(HRESULT, GetClipStatus, (D3DCLIPSTATUS9 * status), (status))
    TRACE_FORWARD(HRESULT, GetTexture, (DWORD stage, IDirect3DBaseTexture9** texture), (stage, texture))
    TRACE_FORWARD(HRESULT, GetTextureStageState, (DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value),
                  (stage, type, value))
    TRACE_FORWARD(HRESULT, GetSamplerState, (DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value),
                  (sampler, type, value))
    TRACE_FORWARD(HRESULT, ValidateDevice, (DWORD * passes), (passes))
    TRACE_FORWARD(HRESULT, GetPaletteEntries, (UINT palette, PALETTEENTRY* entries), (palette, entries))
    TRACE_FORWARD(HRESULT, GetCurrentTexturePalette, (UINT * palette), (palette))
    TRACE_FORWARD(HRESULT, GetScissorRect, (RECT * rect), (rect))
    TRACE_FORWARD(WINBOOL, GetSoftwareVertexProcessing, (), ())
    TRACE_FORWARD(float, GetNPatchMode, (), ())
    TRACE_FORWARD(HRESULT, GetVertexDeclaration, (IDirect3DVertexDeclaration9 * *declaration), (declaration))
    TRACE_FORWARD(HRESULT, GetFVF, (DWORD * fvf), (fvf))
    TRACE_FORWARD(HRESULT, GetVertexShader, (IDirect3DVertexShader9 * *shader), (shader))
    TRACE_FORWARD(HRESULT, GetVertexShaderConstantF, (UINT start, float* data, UINT count), (start, data, count))
    TRACE_FORWARD(HRESULT, GetVertexShaderConstantI, (UINT start, int* data, UINT count), (start, data, count))
    TRACE_FORWARD(HRESULT, GetVertexShaderConstantB, (UINT start, WINBOOL* data, UINT count), (start, data, count))
    TRACE_FORWARD(HRESULT, GetStreamSource, (UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride),
                  (stream, buffer, offset, stride))
    TRACE_FORWARD(HRESULT, GetStreamSourceFreq, (UINT stream, UINT* divider), (stream, divider))
    TRACE_FORWARD(HRESULT, GetIndices, (IDirect3DIndexBuffer9 * *indices), (indices))
    TRACE_FORWARD(HRESULT, GetPixelShader, (IDirect3DPixelShader9 * *shader), (shader))
    TRACE_FORWARD(HRESULT, GetPixelShaderConstantF, (UINT start, float* data, UINT count), (start, data, count))
    TRACE_FORWARD(HRESULT, GetPixelShaderConstantI, (UINT start, int* data, UINT count), (start, data, count))
    TRACE_FORWARD(HRESULT, GetPixelShaderConstantB, (UINT start, WINBOOL* data, UINT count), (start, data, count))

private:
    // Writes a line that holds only the entry label and `method`. TRACE_NAME_ONLY passes #Method,
    // so the recorded text is the name as spelled in the macro's argument, and renaming it there
    // would change the trace.
    void RecordName(const char* method);
    // Names a freshly created handle and returns " -> <id>" for its line.
    std::string NameNewHandle(HRESULT result, void* handle, const char* kind);

    // Shared with the DeviceTrace and with the wrappers made by the Create methods. A buffer that
    // the module releases late therefore still finds a valid state, although this proxy is gone by
    // then.
    std::shared_ptr<TraceState> trace_;
    // Not owned: the constructor takes no reference and nothing here gives one back, as the AddRef
    // and Release calls passed on belong to the callers. It must be the real device and not this
    // proxy, or a forwarded call would call itself without end.
    IDirect3DDevice9* real_;
};

#undef TRACE_FORWARD
#undef TRACE_NAME_ONLY
