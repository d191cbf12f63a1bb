#include "presets/xml_document.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The size of an open file, or -1 when it cannot be told or exceeds what an
// int32 position can index.
int32_t FileSize(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
#if defined(_WIN32)
    const int64_t size = _ftelli64(file);
#else
    const int64_t size = ftello(file);
#endif
    if (size < 0 || size > INT32_MAX || std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return static_cast<int32_t>(size);
}

}  // namespace

CXmlDocument::CXmlDocument() : buffer(nullptr), length(0) {}

CXmlDocument::~CXmlDocument()
{
    std::free(buffer);
}

CXmlDocument::LoadResult CXmlDocument::LoadFromFile(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return kOpenFailed;

    // Documents are loaded when empty; a reload must neither leak nor keep
    // the old bytes after a failure.
    std::free(buffer);
    buffer = nullptr;
    length = 0;

    // A size that cannot be told or would wrap a position is a failed read:
    // such a file could never be scanned.
    const int32_t size = FileSize(file);
    if (size <= 0) {
        std::fclose(file);
        return kReadFailed;
    }
    buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
    if (buffer == nullptr) {
        std::fclose(file);
        return kNoMemory;
    }
    length = size;
    if (std::fread(buffer, static_cast<size_t>(length), 1, file) != 1) {
        std::free(buffer);
        buffer = nullptr;
        length = 0;
        std::fclose(file);
        return kReadFailed;
    }
    std::fclose(file);
    return kLoaded;
}

void CXmlDocument::Reset()
{
    std::free(buffer);
    buffer = nullptr;
    length = 0;
}
