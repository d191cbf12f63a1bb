/*
 * Builds the text of a trace line field by field and decodes vertex memory into such fields. The
 * Add variants turn their value into a string and end in the string overload, which puts one space
 * before it. For vertex data, FvfLayout first works out which 32-bit words are floats and which
 * are hex, and AddVertices then prints each vertex by that plan.
 */
#include "host/trace/line_format.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One 32-bit word of a vertex: shown as a float or as a hex word.
enum class Word { Float, Hex };

// The words of one vertex in flexible vertex format `fvf`, in memory order.
std::vector<Word> FvfLayout(DWORD fvf)
{
    // D3DFVF_XYZ with a diffuse colour and one 2D texture set gives 3 + 1 + 2 = 6 words, a vertex
    // of 24 bytes.
    std::vector<Word> words;
    auto floats = [&words](int n) { words.insert(words.end(), n, Word::Float); };
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    int betas = 0;
    switch (position) {
    case D3DFVF_XYZ: floats(3); break;
    case D3DFVF_XYZRHW:
    case D3DFVF_XYZW: floats(4); break;
    case D3DFVF_XYZB1: betas = 1; break;
    case D3DFVF_XYZB2: betas = 2; break;
    case D3DFVF_XYZB3: betas = 3; break;
    case D3DFVF_XYZB4: betas = 4; break;
    case D3DFVF_XYZB5: betas = 5; break;
    default: break;
    }
    if (betas > 0) {
        // D3DFVF_XYZB4 gives 3 + 4 = 7 words; with a LASTBETA flag the seventh turns to hex and
        // the count stays 7.
        floats(3 + betas);
        // Packed blend indices take the place of the last weight.
        if (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR))
            words.back() = Word::Hex;
    }
    if (fvf & D3DFVF_NORMAL)
        floats(3);
    if (fvf & D3DFVF_PSIZE)
        floats(1);
    if (fvf & D3DFVF_DIFFUSE)
        words.push_back(Word::Hex);
    if (fvf & D3DFVF_SPECULAR)
        words.push_back(Word::Hex);
    const int texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (int i = 0; i < texCount; ++i) {
        // Indexed by the two-bit size code that each texture set has from bit 16 upwards. Code 0
        // means two floats, so a set without a size flag counts as 2D, and code 3 means one float.
        static const int kSizes[4] = {2, 3, 4, 1};
        floats(kSizes[(fvf >> (16 + 2 * i)) & 3]);
    }
    return words;
}

}  // namespace

std::string FormatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string FormatHex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

uint64_t VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount)
{
    // Widened before multiplying: a list of 1,500,000,000 triangles needs 4,500,000,000 vertices,
    // more than 32 bits can hold.
    const uint64_t n = primitiveCount;
    switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return 2 * n;
    // Neighbouring lines share a vertex, so 3 lines read 4 vertices. Zero primitives must give 0
    // and not 1, or a vertex would be read that the draw never uses.
    case D3DPT_LINESTRIP: return n ? n + 1 : 0;
    case D3DPT_TRIANGLELIST: return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n ? n + 2 : 0;
    default: return 0;
    }
}

LineFields::LineFields(const char* method) : text_(method) {}

LineFields& LineFields::Add(const std::string& field)
{
    text_ += ' ';
    text_ += field;
    return *this;
}

LineFields& LineFields::Add(const char* field)
{
    return Add(std::string(field ? field : "null"));
}
LineFields& LineFields::Add(unsigned int value)
{
    return Add(std::to_string(value));
}
LineFields& LineFields::Add(unsigned long value)
{
    return Add(std::to_string(value));
}
LineFields& LineFields::Add(int value)
{
    return Add(std::to_string(value));
}
LineFields& LineFields::Add(float value)
{
    return Add(FormatFloat(value));
}
LineFields& LineFields::AddHex(uint32_t value)
{
    return Add(FormatHex(value));
}

LineFields& LineFields::AddMatrix(const D3DMATRIX* matrix)
{
    if (!matrix)
        return Add("null");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            Add(matrix->m[row][column]);
    return *this;
}

LineFields& LineFields::AddVertices(const void* data, uint64_t vertexCount, UINT stride, DWORD fvf)
{
    if (!data)
        return Add("null");
    std::vector<Word> layout = FvfLayout(fvf);
    // The FVF is used only when it accounts for the whole stride. Otherwise, as when no FVF is
    // set, the vertex is shown raw: a stride of 18 gives 4 hex words and then 2 single bytes.
    if (layout.size() * 4 != stride)
        layout.assign(stride / 4, Word::Hex);
    const uint64_t shown = vertexCount < kMaxTracedVertices ? vertexCount : kMaxTracedVertices;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint64_t v = 0; v < shown; ++v) {
        const uint8_t* vertex = bytes + v * stride;
        for (size_t w = 0; w < layout.size(); ++w) {
            uint32_t word;
            // Copied rather than read through a cast pointer, since the caller's data need not be
            // aligned for 32-bit access.
            std::memcpy(&word, vertex + 4 * w, sizeof word);
            if (layout[w] == Word::Float) {
                float value;
                std::memcpy(&value, &word, sizeof value);
                Add(value);
            } else {
                AddHex(word);
            }
        }
        // A stride that is not a whole number of words ends in single bytes.
        for (UINT b = static_cast<UINT>(layout.size() * 4); b < stride; ++b) {
            char text[8];
            std::snprintf(text, sizeof text, "0x%02X", vertex[b]);
            Add(text);
        }
    }
    if (shown < vertexCount)
        Add("...");
    return *this;
}
