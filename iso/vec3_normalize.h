// Scales a vector to unit length in place. On Windows this is D3DX's
// D3DXVec3Normalize; native builds use a stand-in with the same contract:
// the vector divided by its length, and the zero vector for a zero length.
#pragma once

#include "iso/vec3.h"

void NormalizeVec3(Vec3& v);
