#include "render/cube_texture.h"

#include <d3dx9.h>

#include <cstdio>
#include <memory>
#include <new>

#include "render/dds_cube_check.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or no data when it cannot be had.
struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

FileBytes ReadCubeMapFile(std::FILE* file)
{
    FileBytes bytes;
    // A directory or a pipe gives no usable end position; an empty file has
    // nothing for the loader.
    if (std::fseek(file, 0, SEEK_END) != 0)
        return bytes;
    // A file too long to be an accepted cube map is refused before memory
    // for it is taken.
    const long end = std::ftell(file);
    if (end <= 0 || static_cast<uint64_t>(end) > kMaxDdsCubeFileBytes || std::fseek(file, 0, SEEK_SET) != 0)
        return bytes;
    const size_t size = static_cast<size_t>(end);
    bytes.data.reset(new (std::nothrow) uint8_t[size]);
    if (!bytes.data)
        return bytes;
    // A short read would leave bytes that were never written for the loader
    // to parse, so it counts as a file that could not be read.
    if (std::fread(bytes.data.get(), size, 1, file) != 1) {
        bytes.data.reset();
        return bytes;
    }
    bytes.size = size;
    return bytes;
}

}  // namespace

void LoadCubeTexture(IDirect3DDevice9* device, const std::string& path, IDirect3DCubeTexture9*& texture)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return;
    const FileBytes bytes = ReadCubeMapFile(file.get());
    file.reset();
    if (!bytes.data || !IsCompleteDdsCubeMap(bytes.data.get(), bytes.size))
        return;
    IDirect3DCubeTexture9* created = nullptr;
    D3DXCreateCubeTextureFromFileInMemory(device, bytes.data.get(), static_cast<UINT>(bytes.size), &created);
    if (created)
        texture = created;
}
