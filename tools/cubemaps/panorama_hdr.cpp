// Radiance RGBE panoramas through stb_image, built here with only its HDR
// decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_HDR
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "tools/cubemaps/panorama_readers.h"
#include "tools/cubemaps/parallel_rows.h"

namespace {

// The file's bytes, handed to stb_image through its reading callbacks.
//
// stb_image (Debian's libstb-dev 0.0~git20220908) cannot be trusted with the
// end of its input: once its reader reports the end, every byte it asks for
// reads as 0, and its run-length decoder takes a 0 as a copy of no bytes and
// asks again, for ever, so a file cut inside a scanline hung the tool. The
// library stays as it is; its input is guarded instead. Past the end of the
// file this reader never reports the end but hands out newlines: as a
// header line a newline is empty, which ends the header; as a run-length
// code it copies ten bytes or overruns the scanline, which stb refuses; as
// a flat texel it is one more texel of a bounded image. Every byte stb reads
// thus moves it on, and the decoding ends within the image's own size.
//
// stb asks for bytes only when it needs them: it fills its buffer of
// kStbBuffer bytes, where a short read is the file's last bytes, and asks
// for less only for the rest of a flat texel, which must all be there. A
// request it cannot have in full besides means the file was cut short.
constexpr size_t kStbBuffer = 128;

struct MemoryReader {
    const std::string& bytes;
    size_t position = 0;
    bool readPastEnd = false;

    static int Read(void* user, char* data, int size)
    {
        MemoryReader& reader = *static_cast<MemoryReader*>(user);
        const size_t wanted = static_cast<size_t>(std::max(0, size));
        const size_t available = std::min(wanted, reader.bytes.size() - reader.position);
        std::memcpy(data, reader.bytes.data() + reader.position, available);
        reader.position += available;
        if (available == wanted || (available > 0 && wanted >= kStbBuffer))
            return static_cast<int>(available);
        reader.readPastEnd = true;
        std::memset(data + available, '\n', wanted - available);
        return static_cast<int>(wanted);
    }
    static void Skip(void* user, int bytes)
    {
        MemoryReader& reader = *static_cast<MemoryReader*>(user);
        const size_t left = reader.bytes.size() - reader.position;
        reader.position += std::min(left, static_cast<size_t>(std::max(0, bytes)));
    }
    static int AtEnd(void* user)
    {
        const MemoryReader& reader = *static_cast<MemoryReader*>(user);
        return reader.position >= reader.bytes.size();
    }
};

const stbi_io_callbacks kCallbacks = {MemoryReader::Read, MemoryReader::Skip, MemoryReader::AtEnd};

}  // namespace

bool ReadRadiancePanorama(const std::string& path, const std::string& bytes, Panorama& panorama, std::string& error)
{
    MemoryReader header{bytes};
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_callbacks(&kCallbacks, &header, &width, &height, &channels)) {
        error = path + ": not a readable Radiance HDR image (" + stbi_failure_reason() + ")";
        return false;
    }
    if (!AcceptablePanoramaSize(width, height, error))
        return false;

    MemoryReader reader{bytes};
    std::unique_ptr<float, void (*)(void*)> pixels(nullptr, stbi_image_free);
    std::string failure;  // stb keeps its reason per thread
    // One piece of work: stb decodes in one call, and a large file still
    // says that it is being read.
    ForEachRow(
        1,
        [&](int) {
            pixels.reset(stbi_loadf_from_callbacks(&kCallbacks, &reader, &width, &height, &channels, 3));
            if (!pixels)
                failure = stbi_failure_reason();
        },
        "reading " + path);
    if (reader.readPastEnd) {
        error = path + ": the file ends before its last texel";
        return false;
    }
    if (!pixels) {
        error = path + ": " + failure;
        return false;
    }
    panorama.width = width;
    panorama.height = height;
    panorama.texels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < panorama.texels.size(); ++i)
        panorama.texels[i] = {pixels.get()[3 * i], pixels.get()[3 * i + 1], pixels.get()[3 * i + 2]};
    return true;
}
