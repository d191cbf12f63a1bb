// Text of one trace line: the fields after the entry label, and the
// renderings of floats, colours, matrices and vertex data that
// docs/trace-format.md fixes.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <string>

class LineFields {
public:
    explicit LineFields(const char* method);

    LineFields& Add(const std::string& field);
    LineFields& Add(const char* field);
    LineFields& Add(unsigned int value);
    LineFields& Add(unsigned long value);
    LineFields& Add(int value);
    LineFields& Add(float value);
    LineFields& AddHex(uint32_t value);
    LineFields& AddMatrix(const D3DMATRIX* matrix);
    // The vertices of a user-pointer draw, decoded by `fvf` when its layout
    // fills `stride` exactly, otherwise as hex words.
    LineFields& AddVertices(const void* data, uint64_t vertexCount, UINT stride, DWORD fvf);

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// %.9g: enough digits to give back the same float when read.
std::string FormatFloat(float value);
// 0x%08X
std::string FormatHex(uint32_t value);

// How many vertices a draw of `primitiveCount` primitives of `type` reads.
uint64_t VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount);

// Longest run of vertices written out for one draw; the rest is shown as
// "..." so that an absurd count cannot swamp the trace.
constexpr uint64_t kMaxTracedVertices = 1024;
