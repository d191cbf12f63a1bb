#include "presets/xml_document.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

CXmlDocument::CXmlDocument() : buffer(nullptr), length(0), nodeCount(0)
{
    tagBuffer[0] = '\0';
    textBuffer[0] = '\0';
}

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

void CXmlDocument::LoadFromString(const char* text)
{
    const size_t size = std::strlen(text);
    if (size > INT32_MAX)
        return;
    std::free(buffer);
    length = 0;
    buffer = static_cast<unsigned char*>(std::malloc(size + 1));
    if (buffer == nullptr)
        return;
    std::memcpy(buffer, text, size + 1);
    length = static_cast<int32_t>(size);
}

void CXmlDocument::Reset()
{
    std::free(buffer);
    buffer = nullptr;
    length = 0;
    nodeCount = 0;
    tagBuffer[0] = '\0';
    textBuffer[0] = '\0';
}

int32_t CXmlDocument::NextTagPosition(int32_t pos) const
{
    const int32_t open = FindByte(buffer, pos, length, '<');
    if (open < 0 || FindByte(buffer, open + 1, length, '>') < 0)
        return 0;
    return open + 1;
}

const char* CXmlDocument::TagNameAt(int32_t pos)
{
    return CopyTagName(buffer, length, pos, tagBuffer) ? tagBuffer : nullptr;
}

int32_t CXmlDocument::FindChild(int32_t pos, const char* name)
{
    // Kept apart, since every TagNameAt below overwrites tagBuffer.
    char elementName[kTagNameCapacity];
    const char* own = TagNameAt(pos);
    const bool elementNamed = own != nullptr;
    if (elementNamed)
        std::memcpy(elementName, own, std::strlen(own) + 1);
    for (int32_t p = NextTagPosition(pos); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        if (tag == nullptr)
            continue;
        if (EqualsIgnoringCase(tag, name))
            return p;
        // One character and the element's name: its end tag, or a look-alike
        // such as xscreensaver inside screensaver. An empty name never stops.
        if (elementNamed && tag[0] != '\0' && EqualsIgnoringCase(tag + 1, elementName))
            return 0;
    }
    return 0;
}

const char* CXmlDocument::TextAt(int32_t pos)
{
    if (pos < 0)
        return nullptr;
    // The scan starts inside the element's own start tag, hence level 1.
    int32_t tagLevel = 1;
    int32_t depth = 0;
    for (int32_t i = pos; i < length - 1; ++i) {
        const unsigned char c = buffer[i];
        if (c == '<') {
            ++tagLevel;
            depth += buffer[i + 1] == '/' ? -1 : 1;
        } else if (c == '>') {
            --tagLevel;
        } else if (!IsXmlWhitespace(c) && tagLevel == 0 && depth == 0) {
            return CopyText(buffer, i, FindByte(buffer, i, length, '<'), textBuffer);
        }
    }
    return nullptr;
}

int CXmlDocument::CountTags(const char* name)
{
    nodeCount = 0;
    for (int32_t p = NextTagPosition(0); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        if (tag != nullptr && EqualsIgnoringCase(tag, name))
            ++nodeCount;
    }
    return nodeCount;
}

void CXmlDocument::ForEachTag(const char* name, TagCallback callback)
{
    for (int32_t p = NextTagPosition(0); p > 0; p = NextTagPosition(p)) {
        const char* tag = TagNameAt(p);
        if (tag != nullptr && EqualsIgnoringCase(tag, name))
            callback(name, p);
    }
}
