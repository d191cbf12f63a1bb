/*
 * Packs the mip levels of a cube map into a DDS file in memory, as plain 32-bit texels or DXT1
 * blocks, and writes finished bytes to disk. EncodeDdsCubeMap sizes the buffer, then fills in the
 * header and the faces. MipEdge and LevelBytes fix both the size and the offsets, so the two uses
 * cannot drift apart.
 */
#include "tools/cubemaps/dds_cube_writer.h"

#include <squish.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "render/dds_layout.h"
#include "tools/cubemaps/parallel_rows.h"

namespace {

// Layout fields that only a writer needs: the size of the top level of a
// compressed image (in place of the pitch), and the mip chain's cap.
constexpr uint32_t kDdsFlagLinearSize = 0x80000;
constexpr uint32_t kDdsCapsMipMap = 0x400000;

// Stores the low byte first, as DDS wants, whatever the byte order of the machine. The buffer must
// already reach offset + 4.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

size_t LevelBytes(int edge, TexelFormat format)
{
    const size_t side = static_cast<size_t>(edge);
    if (format == TexelFormat::argb)
        return side * side * 4;
    // DXT1 stores 8 bytes for each block of 4x4 texels, and a partly filled block counts whole:
    // edge 1 takes 8 bytes, edge 6 takes 2 * 2 * 8 = 32.
    const size_t blocks = (side + 3) / 4;
    return blocks * blocks * 8;
}

void PutHeader(std::vector<uint8_t>& bytes, int edge, int levels, TexelFormat format)
{
    const uint32_t side = static_cast<uint32_t>(edge);
    const bool compressed = format == TexelFormat::dxt1;
    PutWord(bytes, 0, kDdsMagic);
    PutWord(bytes, kDdsOffsetHeaderSize, kDdsHeaderSize);
    PutWord(bytes, kDdsOffsetFlags,
            kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat | kDdsFlagMipMapCount |
                (compressed ? kDdsFlagLinearSize : kDdsFlagPitch));
    PutWord(bytes, kDdsOffsetHeight, side);
    PutWord(bytes, kDdsOffsetWidth, side);
    // The field holds the byte size of the whole top level when compressed, but the bytes of one
    // row otherwise; the flag set above tells a reader which.
    PutWord(bytes, kDdsOffsetPitch, compressed ? static_cast<uint32_t>(LevelBytes(edge, format)) : side * 4);
    PutWord(bytes, kDdsOffsetMipMapCount, static_cast<uint32_t>(levels));
    PutWord(bytes, kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    if (compressed) {
        PutWord(bytes, kDdsOffsetPixelFormatFlags, kDdsPixelFourCc);
        PutWord(bytes, kDdsOffsetFourCc, kDdsFourCcDxt1);
    } else {
        PutWord(bytes, kDdsOffsetPixelFormatFlags, kDdsPixelRgb | kDdsPixelAlphaPixels);
        PutWord(bytes, kDdsOffsetBitCount, 32);
        PutWord(bytes, kDdsOffsetRedMask, 0x00FF0000);
        PutWord(bytes, kDdsOffsetGreenMask, 0x0000FF00);
        PutWord(bytes, kDdsOffsetBlueMask, 0x000000FF);
        PutWord(bytes, kDdsOffsetAlphaMask, 0xFF000000);
    }
    PutWord(bytes, kDdsOffsetCaps, kDdsCapsComplex | kDdsCapsTexture | (levels > 1 ? kDdsCapsMipMap : 0));
    PutWord(bytes, kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces);
}

void PutFace(uint8_t* out, const uint32_t* texels, int edge, TexelFormat format)
{
    const size_t count = static_cast<size_t>(edge) * edge;
    if (format == TexelFormat::argb) {
        for (size_t i = 0; i < count; ++i)
            for (int byte = 0; byte < 4; ++byte)
                out[4 * i + byte] = static_cast<uint8_t>(texels[i] >> (8 * byte));
        return;
    }
    // squish reads its input as R, G, B, A bytes, while a texel word holds alpha in its top byte
    // and then red, green and blue, so the channels are reordered first.
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[4 * i + 0] = static_cast<uint8_t>(texels[i] >> 16);
        rgba[4 * i + 1] = static_cast<uint8_t>(texels[i] >> 8);
        rgba[4 * i + 2] = static_cast<uint8_t>(texels[i]);
        rgba[4 * i + 3] = static_cast<uint8_t>(texels[i] >> 24);
    }
    squish::CompressImage(rgba.data(), edge, edge, out, squish::kDxt1 | squish::kColourClusterFit);
}

}  // namespace

int MipEdge(int edge, int level)
{
    // Edges stop at 1 instead of reaching 0: from edge 4 the levels are 4, 2, 1, 1.
    return edge >> level > 0 ? edge >> level : 1;
}

std::vector<uint8_t> EncodeDdsCubeMap(const CubeLevels& cube, TexelFormat format)
{
    const int levels = static_cast<int>(cube.levels.size());
    size_t faceBytes = 0;
    for (int level = 0; level < levels; ++level)
        faceBytes += LevelBytes(MipEdge(cube.edge, level), format);
    // The buffer gets its full size here and does not grow later, so each face can write into its
    // own stretch of faceBytes in any order. For edge 4 with three argb levels that is 64 + 16 + 4
    // = 84 bytes a face.
    std::vector<uint8_t> bytes(kDdsDataOffset + 6 * faceBytes, 0);
    PutHeader(bytes, cube.edge, levels, format);

    // The file holds each face's whole chain before the next face.
    ForEachRow(
        6,
        [&](int face) {
            size_t offset = kDdsDataOffset + face * faceBytes;
            for (int level = 0; level < levels; ++level) {
                const int edge = MipEdge(cube.edge, level);
                const size_t texelsPerFace = static_cast<size_t>(edge) * edge;
                // Each level must hold the texels of all six faces one after another.
                PutFace(&bytes[offset], &cube.levels[level][face * texelsPerFace], edge, format);
                offset += LevelBytes(edge, format);
            }
        },
        format == TexelFormat::dxt1 ? "dxt1" : "argb");
    return bytes;
}

// Writes to a neighbouring name and renames at the end, so a failed write does not leave a
// half-written file under path.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    const std::string temporary = path + ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can first show here. The
    // file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
