/*
 * Hands the vector's own memory to D3DX as both input and output.
 */
#include "iso/vec3_normalize.h"

#include <d3dx9math.h>

static_assert(sizeof(D3DXVECTOR3) == sizeof(Vec3), "Vec3 and D3DXVECTOR3 share a layout");

void NormalizeVec3(Vec3& v)
{
    D3DXVECTOR3* p = reinterpret_cast<D3DXVECTOR3*>(&v);
    D3DXVec3Normalize(p, p);
}
