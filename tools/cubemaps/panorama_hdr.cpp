// Radiance RGBE panoramas through stb_image, built here with only its HDR
// decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <cstdio>
#include <memory>

#include "tools/cubemaps/panorama_readers.h"

namespace {

// stb_image reads zeros past the end of its input and, in places, decodes
// them as black texels. It asks its reader for more bytes only when it needs
// them, so a request at the end of the file means the file was cut short.
struct FileReader {
    std::FILE* file;
    bool readPastEnd = false;

    static int Read(void* user, char* data, int size)
    {
        FileReader& reader = *static_cast<FileReader*>(user);
        const size_t read = std::fread(data, 1, static_cast<size_t>(size), reader.file);
        if (read == 0 && size > 0)
            reader.readPastEnd = true;
        return static_cast<int>(read);
    }
    static void Skip(void* user, int bytes)
    {
        std::fseek(static_cast<FileReader*>(user)->file, bytes, SEEK_CUR);
    }
    static int AtEnd(void* user)
    {
        return std::feof(static_cast<FileReader*>(user)->file);
    }
};

const stbi_io_callbacks kCallbacks = {FileReader::Read, FileReader::Skip, FileReader::AtEnd};

}  // namespace

bool ReadRadiancePanorama(const std::string& path, Panorama& panorama, std::string& error)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    FileReader reader{file.get()};
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_callbacks(&kCallbacks, &reader, &width, &height, &channels)) {
        error = path + ": not a readable Radiance HDR image (" + stbi_failure_reason() + ")";
        return false;
    }
    if (!AcceptablePanoramaSize(width, height, error))
        return false;

    std::rewind(file.get());
    reader.readPastEnd = false;
    const std::unique_ptr<float, void (*)(void*)> pixels(
        stbi_loadf_from_callbacks(&kCallbacks, &reader, &width, &height, &channels, 3), stbi_image_free);
    if (!pixels) {
        error = path + ": " + stbi_failure_reason();
        return false;
    }
    if (reader.readPastEnd) {
        error = path + ": the file ends before its last texel";
        return false;
    }
    panorama.width = width;
    panorama.height = height;
    panorama.texels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < panorama.texels.size(); ++i)
        panorama.texels[i] = {pixels.get()[3 * i], pixels.get()[3 * i + 1], pixels.get()[3 * i + 2]};
    return true;
}
