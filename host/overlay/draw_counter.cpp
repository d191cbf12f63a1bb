// The C view of the interface, for its method table by name.
#define CINTERFACE
#include "host/overlay/draw_counter.h"

#include <windows.h>

namespace {

using DrawPrimitiveFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, UINT);
using DrawIndexedPrimitiveFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT);
using DrawPrimitiveUPFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, const void*, UINT);
using DrawIndexedPrimitiveUPFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*,
                                                  D3DFORMAT, const void*, UINT);

// The device's real methods, saved by InstallDrawCounter. The replacements below call them without
// a null check, so they must be set before the table is changed.
DrawPrimitiveFn gDrawPrimitive = nullptr;
DrawIndexedPrimitiveFn gDrawIndexedPrimitive = nullptr;
DrawPrimitiveUPFn gDrawPrimitiveUP = nullptr;
DrawIndexedPrimitiveUPFn gDrawIndexedPrimitiveUP = nullptr;

// The replacements stay in the table once installed; this flag alone decides whether a draw is
// added up.
bool gCounting = false;
uint64_t gVertices = 0;

// The vertices that `primitives` primitives of `type` take from the stream.
uint64_t VerticesOf(D3DPRIMITIVETYPE type, UINT primitives)
{
    // Without this, an empty strip or fan would count 2 vertices, and an empty line strip 1.
    if (primitives == 0)
        return 0;
    // Ten triangles take 30 vertices as a list but 12 as a strip or fan, where each one after the
    // first adds a single vertex. The ull constants widen the sum to 64 bits, so a large UINT
    // count cannot wrap.
    switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return 2ull * primitives;
    case D3DPT_LINESTRIP: return primitives + 1ull;
    case D3DPT_TRIANGLELIST: return 3ull * primitives;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2ull;
    default: return 0;
    }
}

void Count(D3DPRIMITIVETYPE type, UINT primitives)
{
    if (gCounting)
        gVertices += VerticesOf(type, primitives);
}

HRESULT WINAPI CountedDrawPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT start, UINT primitives)
{
    Count(type, primitives);
    return gDrawPrimitive(device, type, start, primitives);
}

HRESULT WINAPI CountedDrawIndexedPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, INT base, UINT minIndex,
                                           UINT vertices, UINT start, UINT primitives)
{
    // Counts the indices the draw consumes, not `vertices`, which is only the size of the range
    // they may refer to. A vertex shared by two triangles of a list therefore counts twice.
    Count(type, primitives);
    return gDrawIndexedPrimitive(device, type, base, minIndex, vertices, start, primitives);
}

HRESULT WINAPI CountedDrawPrimitiveUP(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT primitives,
                                      const void* data, UINT stride)
{
    Count(type, primitives);
    return gDrawPrimitiveUP(device, type, primitives, data, stride);
}

HRESULT WINAPI CountedDrawIndexedPrimitiveUP(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT minIndex,
                                             UINT vertices, UINT primitives, const void* indices, D3DFORMAT format,
                                             const void* data, UINT stride)
{
    Count(type, primitives);
    return gDrawIndexedPrimitiveUP(device, type, minIndex, vertices, primitives, indices, format, data, stride);
}

}  // namespace

// Changes the method table itself, so every device that shares the table is affected, not just the
// one passed in.
bool InstallDrawCounter(IDirect3DDevice9* device)
{
    IDirect3DDevice9Vtbl* table = device->lpVtbl;
    // A second installation would save the replacements as the originals, and each draw would then
    // call itself without end. The four entries are changed together, so testing one is enough.
    if (table->DrawPrimitive == CountedDrawPrimitive)
        return true;
    DWORD oldProtection = 0;
    if (!VirtualProtect(table, sizeof *table, PAGE_READWRITE, &oldProtection))
        return false;
    // All four originals are saved before the first entry is replaced.
    gDrawPrimitive = table->DrawPrimitive;
    gDrawIndexedPrimitive = table->DrawIndexedPrimitive;
    gDrawPrimitiveUP = table->DrawPrimitiveUP;
    gDrawIndexedPrimitiveUP = table->DrawIndexedPrimitiveUP;
    table->DrawPrimitive = CountedDrawPrimitive;
    table->DrawIndexedPrimitive = CountedDrawIndexedPrimitive;
    table->DrawPrimitiveUP = CountedDrawPrimitiveUP;
    table->DrawIndexedPrimitiveUP = CountedDrawIndexedPrimitiveUP;
    // Puts the table's earlier page protection back. VirtualProtect needs a valid place for the
    // old value even when nobody reads it, so the variable is reused.
    VirtualProtect(table, sizeof *table, oldProtection, &oldProtection);
    return true;
}

// Resets the total, so each Start and Stop pair yields one frame's figure.
void StartCountingDraws()
{
    gVertices = 0;
    gCounting = true;
}

uint64_t StopCountingDraws()
{
    gCounting = false;
    return gVertices;
}
