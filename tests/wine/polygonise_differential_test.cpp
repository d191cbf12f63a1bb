// The differential of the native tests, built into the Windows test program:
// here NormalizeVec3 is D3DX's and the code is the 32-bit module's own.
#include "../native/polygonise_differential_test.cpp"
