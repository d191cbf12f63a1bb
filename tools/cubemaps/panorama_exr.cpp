// OpenEXR panoramas through the library's general interface, read as 32-bit
// floats whatever the channels hold, so that a sun above half precision's
// 65504 keeps its light. The colour comes from channels chosen by name:
// R, G and B; else the one layer that has them (beauty.R, beauty.G,
// beauty.B); else Y (grey, or with RY and BY the library's own
// luminance-chroma conversion); anything else is refused with the list of
// what the file holds. A multi-part file is read from its first part.
#include <IexBaseExc.h>
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfInputFile.h>
#include <ImfRgbaFile.h>
#include <ImfVersion.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "base/printable.h"
#include "tools/cubemaps/panorama_readers.h"
#include "tools/cubemaps/parallel_rows.h"

namespace {

constexpr size_t kNameLimit = 64;       // bytes of one channel or attribute name shown
constexpr size_t kListedChannels = 12;  // channels named in a refusal

// The file's bytes as the library's input stream.
class MemoryStream : public Imf::IStream {
public:
    MemoryStream(const std::string& path, const std::string& bytes) : Imf::IStream(path.c_str()), bytes_(bytes) {}

    bool read(char c[], int n) override
    {
        if (n < 0 || position_ > bytes_.size() || static_cast<size_t>(n) > bytes_.size() - position_)
            throw Iex::InputExc("the file ends early");
        std::memcpy(c, bytes_.data() + position_, static_cast<size_t>(n));
        position_ += static_cast<size_t>(n);
        return position_ < bytes_.size();
    }
    uint64_t tellg() override { return position_; }
    void seekg(uint64_t position) override { position_ = position; }

private:
    const std::string& bytes_;
    uint64_t position_ = 0;
};

uint32_t LittleEndianWord(const std::string& bytes, size_t at)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(bytes[at + i]);
    return word;
}

// The library makes room for an attribute's value from the size its header
// declares, before reading the value: a 200-byte file declaring a string of
// 2^31 - 1 bytes took 2 GB and six seconds to refuse. So every declared
// size is checked against the bytes that follow it first, which bounds what
// the library allocates for the headers by the file's own size; whatever
// else is wrong with a header is left to the library to find. Empty, or the
// problem.
std::string OversizedAttribute(const std::string& bytes)
{
    constexpr size_t kHeaderStart = 8;  // after the magic number and the version
    constexpr uint32_t kMultiPartFlag = 0x1000;
    if (bytes.size() < kHeaderStart)
        return "";
    const bool multiPart = (LittleEndianWord(bytes, 4) & kMultiPartFlag) != 0;
    size_t at = kHeaderStart;
    while (at < bytes.size()) {
        if (bytes[at] == '\0') {  // the end of a header; in a multi-part file, an empty one ends the list
            ++at;
            if (!multiPart || at >= bytes.size() || bytes[at] == '\0')
                return "";
            continue;
        }
        const size_t nameEnd = bytes.find('\0', at);
        const size_t typeEnd = nameEnd == std::string::npos ? nameEnd : bytes.find('\0', nameEnd + 1);
        if (typeEnd == std::string::npos || bytes.size() - typeEnd - 1 < 4)
            return "";
        const size_t valueStart = typeEnd + 5;
        const int32_t declared = static_cast<int32_t>(LittleEndianWord(bytes, typeEnd + 1));
        if (declared < 0)
            return "";
        if (static_cast<size_t>(declared) > bytes.size() - valueStart)
            return "its header declares a " + std::to_string(declared) + "-byte attribute '" +
                   Printable(bytes.substr(at, nameEnd - at), kNameLimit) + "' in a file of " +
                   std::to_string(bytes.size()) + " bytes";
        at = valueStart + static_cast<size_t>(declared);
    }
    return "";
}

// The library's messages may span lines and quote the file; the tool
// reports one printable line.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return Printable(line, 400);
}

struct ColourChannels {
    std::string r, g, b;      // three names, or one (grey) in r
    bool lumaChroma = false;  // Y, RY, BY: the library converts
};

bool Has(const Imf::ChannelList& channels, const std::string& name)
{
    return channels.findChannel(name) != nullptr;
}

// "A, B, C", made printable, the first kListedChannels of them.
std::string NameList(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size() && i < kListedChannels; ++i)
        list += (i > 0 ? ", " : "") + Printable(names[i], kNameLimit);
    if (names.size() > kListedChannels)
        list += " and " + std::to_string(names.size() - kListedChannels) + " more";
    return list;
}

// The channels the colour comes from, or false with the reason in error.
bool ChooseChannels(const Imf::Header& header, ColourChannels& chosen, std::string& error)
{
    const Imf::ChannelList& channels = header.channels();
    if (Has(channels, "R") && Has(channels, "G") && Has(channels, "B")) {
        chosen = {"R", "G", "B", false};
        return true;
    }
    std::set<std::string> layers;
    channels.layers(layers);
    std::vector<std::string> colourLayers;
    for (const std::string& layer : layers)
        if (Has(channels, layer + ".R") && Has(channels, layer + ".G") && Has(channels, layer + ".B"))
            colourLayers.push_back(layer);
    if (colourLayers.size() == 1) {
        const std::string& layer = colourLayers.front();
        chosen = {layer + ".R", layer + ".G", layer + ".B", false};
        return true;
    }
    if (colourLayers.size() > 1) {
        error = "has no R, G, B channels but " + std::to_string(colourLayers.size()) + " layers that have them (" +
                NameList(colourLayers) + "): keep one of them";
        return false;
    }
    if (Has(channels, "Y")) {
        chosen = {"Y", "", "", Has(channels, "RY") && Has(channels, "BY")};
        return true;
    }
    std::vector<std::string> names;
    for (Imf::ChannelList::ConstIterator i = channels.begin(); i != channels.end(); ++i)
        names.emplace_back(i.name());
    const std::string part =
        header.hasName() ? "its first part ('" + Printable(header.name(), kNameLimit) + "') has " : "it has ";
    error = "has no R, G, B or Y channel (" + part + (names.empty() ? "no channels" : NameList(names)) + ")";
    return false;
}

// The chosen channels into panorama.texels as 32-bit floats; one channel
// (Y) is grey. (The library refuses a channel stored at less than full
// resolution for these full-resolution slices.)
bool ReadChannels(const std::string& path, Imf::InputFile& file, const ColourChannels& chosen, Panorama& panorama,
                  std::string& error)
{
    const Imath::Box2i window = file.header().dataWindow();
    Imf::FrameBuffer frame;
    float* first = &panorama.texels.front().r;
    const size_t rowBytes = sizeof(Rgb) * static_cast<size_t>(panorama.width);
    const std::string* names[3] = {&chosen.r, &chosen.g, &chosen.b};
    for (int c = 0; c < 3; ++c)
        if (!names[c]->empty())
            frame.insert(*names[c], Imf::Slice::Make(Imf::FLOAT, first + c, window, sizeof(Rgb), rowBytes));
    file.setFrameBuffer(frame);
    // In bands, so that a large file reports its progress; the library
    // reads one band at a time and decompresses each on its own threads.
    constexpr int kBandRows = 64;
    const int bands = (panorama.height + kBandRows - 1) / kBandRows;
    std::mutex mutex;
    std::string failure;
    ForEachRow(
        bands,
        [&](int band) {
            const int top = window.min.y + band * kBandRows;
            try {
                file.readPixels(top, std::min(window.max.y, top + kBandRows - 1));
            } catch (const std::exception& problem) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (failure.empty())
                    failure = problem.what();
            }
        },
        "reading " + path);
    if (!failure.empty()) {
        error = OneLine(failure);
        return false;
    }
    if (chosen.g.empty())
        for (Rgb& texel : panorama.texels)
            texel.g = texel.b = texel.r;
    return true;
}

// Luminance-chroma files through the library's RGBA interface, which
// reconstructs their subsampled chroma; such files hold half floats.
void ReadLumaChroma(const std::string& path, const std::string& bytes, Panorama& panorama)
{
    MemoryStream stream(path, bytes);
    Imf::RgbaInputFile file(stream);
    const Imath::Box2i window = file.dataWindow();
    std::vector<Imf::Rgba> pixels(panorama.texels.size());
    const Imf::Rgba* origin = pixels.data() - window.min.x - static_cast<long long>(window.min.y) * panorama.width;
    file.setFrameBuffer(const_cast<Imf::Rgba*>(origin), 1, static_cast<size_t>(panorama.width));
    file.readPixels(window.min.y, window.max.y);
    for (size_t i = 0; i < pixels.size(); ++i)
        panorama.texels[i] = {pixels[i].r, pixels[i].g, pixels[i].b};
}

}  // namespace

bool ReadOpenExrPanorama(const std::string& path, const std::string& bytes, Panorama& panorama, std::string& error)
{
    const std::string oversized = OversizedAttribute(bytes);
    if (!oversized.empty()) {
        error = path + ": " + oversized;
        return false;
    }
    try {
        MemoryStream stream(path, bytes);
        Imf::InputFile file(stream, static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency()))));
        const Imath::Box2i window = file.header().dataWindow();
        const long long width = static_cast<long long>(window.max.x) - window.min.x + 1;
        const long long height = static_cast<long long>(window.max.y) - window.min.y + 1;
        if (!AcceptablePanoramaSize(width, height, error))
            return false;
        ColourChannels chosen;
        if (!ChooseChannels(file.header(), chosen, error)) {
            error = path + " " + error;
            return false;
        }
        panorama.width = static_cast<int>(width);
        panorama.height = static_cast<int>(height);
        panorama.texels.assign(static_cast<size_t>(width * height), Rgb{0.0f, 0.0f, 0.0f});
        if (chosen.lumaChroma) {
            ReadLumaChroma(path, bytes, panorama);
            return true;
        }
        if (!ReadChannels(path, file, chosen, panorama, error)) {
            error = path + ": " + error;
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        error = path + ": " + OneLine(failure.what());
        return false;
    }
}
