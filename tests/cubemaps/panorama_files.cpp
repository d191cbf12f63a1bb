/*
 * Writes small OpenEXR and Radiance HDR files from texels or constant channel values in memory.
 * Colour images go through OpenEXR's RGBA interface or stb, while files with freely named channels
 * are built from a header and a matching set of float planes. In both OpenEXR routes the frame
 * buffer only points at the caller's memory, so the pixels must stay alive until writePixels
 * returns. The files are finished when their file objects go out of scope.
 */
#include "panorama_files.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfMultiPartOutputFile.h>
#include <ImfOutputFile.h>
#include <ImfOutputPart.h>
#include <ImfPartType.h>
#include <ImfRgbaFile.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// The texels through the library's RGBA interface, as `channels` lays them out.
void WriteRgbaExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels,
                  Imf::RgbaChannels channels)
{
    std::vector<Imf::Rgba> pixels;
    for (const Rgb& t : texels)
        pixels.emplace_back(t.r, t.g, t.b, 1.0f);
    Imf::RgbaOutputFile file(path.c_str(), width, height, channels);
    // These strides count pixels, unlike the byte strides of Imf::Slice below.
    file.setFrameBuffer(pixels.data(), 1, static_cast<size_t>(width));
    file.writePixels(height);
}

}  // namespace

void WriteExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels)
{
    WriteRgbaExr(path, width, height, texels, Imf::WRITE_RGB);
}

void WriteHdr(const std::string& path, int width, int height, const std::vector<Rgb>& texels)
{
    // Hands stb the whole vector as a flat float array, so Rgb must be exactly three packed floats
    // and texels must not be empty.
    stbi_write_hdr(path.c_str(), width, height, 3, &texels[0].r);
}

void WriteExrHeaderOnly(const std::string& path, int width, int height)
{
    // The constructor writes the header and the object is then destroyed without a scan line, so a
    // huge size can be claimed without allocating its pixels.
    Imf::RgbaOutputFile file(path.c_str(), Imf::Header(width, height), Imf::WRITE_RGB);
}

namespace {

Imf::Header ChannelHeader(int width, int height, const std::vector<ExrChannel>& channels)
{
    Imf::Header header(width, height);
    for (const ExrChannel& channel : channels)
        header.channels().insert(channel.name, Imf::Channel(Imf::FLOAT));
    return header;
}

// One plane per channel, filled with its value, and the frame buffer over them.
struct Planes {
    // The frame holds raw pointers into these vectors, so a copied Planes would still point at the
    // original's data.
    std::vector<std::vector<float>> values;
    Imf::FrameBuffer frame;

    Planes(int width, int height, const std::vector<ExrChannel>& channels)
    {
        for (const ExrChannel& channel : channels)
            values.emplace_back(static_cast<size_t>(width) * height, channel.value);
        // Strides are in bytes: at width 4, texels are 4 apart and rows 16. The names must match
        // those in ChannelHeader, which is why both are built from the same list.
        for (size_t i = 0; i < channels.size(); ++i)
            frame.insert(channels[i].name, Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(values[i].data()),
                                                      sizeof(float), sizeof(float) * width));
    }
};

}  // namespace

void WriteExrChannels(const std::string& path, int width, int height, const std::vector<ExrChannel>& channels)
{
    Planes planes(width, height, channels);
    Imf::OutputFile file(path.c_str(), ChannelHeader(width, height, channels));
    file.setFrameBuffer(planes.frame);
    file.writePixels(height);
}

void WriteTwoPartExr(const std::string& path, const std::string& firstPart, const std::vector<ExrChannel>& first,
                     const std::string& secondPart, const std::vector<ExrChannel>& second)
{
    std::vector<Imf::Header> headers = {ChannelHeader(4, 2, first), ChannelHeader(4, 2, second)};
    headers[0].setName(firstPart);
    headers[1].setName(secondPart);
    // OpenEXR refuses a file of several parts unless each header has a type and a name of its own.
    for (Imf::Header& header : headers)
        header.setType(Imf::SCANLINEIMAGE);
    Imf::MultiPartOutputFile file(path.c_str(), headers.data(), 2);
    for (int part = 0; part < 2; ++part) {
        // Filled anew for each part and needed only until its writePixels call returns.
        Planes planes(4, 2, part == 0 ? first : second);
        Imf::OutputPart output(file, part);
        output.setFrameBuffer(planes.frame);
        output.writePixels(2);
    }
}

void WriteLumaChromaExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels)
{
    // The library stores chroma at half width and height, so colours read back can differ from
    // those passed in.
    WriteRgbaExr(path, width, height, texels, Imf::WRITE_YC);
}
