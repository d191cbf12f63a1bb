// A run of the module on a real device, white-box: the exports and
// callbacks drive it, gModule is there to look at and to set up a look. Each
// test gets its own add-on folder holding copies of the default cube maps,
// so that it can break or remove them; no preset file is there, so every
// run starts from the built-in defaults.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addon/exports.h"
#include "addon/module_state.h"
#include "device_fixture.h"
#include "test_paths.h"

// What the back buffer held after a frame, as 0x00RRGGBB texels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    struct Mean {
        double r, g, b;
        double Brightness() const { return (r + g + b) / 3.0; }
    };

    // Mean colour of the rectangle [x0, x1) x [y0, y1), in 0-255 per channel.
    Mean MeanOf(int x0, int y0, int x1, int y1) const
    {
        Mean mean{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
                mean.r += (p >> 16) & 255;
                mean.g += (p >> 8) & 255;
                mean.b += p & 255;
            }
        const double count = static_cast<double>(x1 - x0) * (y1 - y0);
        return {mean.r / count, mean.g / count, mean.b / count};
    }

    // The middle third of the picture on both axes.
    Mean Middle() const { return MeanOf(width / 3, height / 3, 2 * width / 3, 2 * height / 3); }

    size_t CountOf(uint32_t colour) const
    {
        size_t count = 0;
        for (uint32_t p : pixels)
            count += (p & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }
};

class RenderTest : public DeviceTest {
protected:
    // The colour the host leaves in the back buffer before the module draws.
    static constexpr D3DCOLOR kHostClear = 0xFFFF00FF;

    void SetUp() override
    {
        DeviceTest::SetUp();
        Stop();  // whatever an earlier test left in gModule
        static int serial = 0;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        addonDir_ = std::string(temp) + "glomera-render-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(++serial);
        std::filesystem::create_directories(TexturePath(""));
        for (const char* name : {"cube.dds", "cube_diffuse.dds", "cube_specular.dds"})
            std::filesystem::copy_file(SourceDir() + "/resources/textures/" + name, TexturePath(name),
                                       std::filesystem::copy_options::overwrite_existing);
        props_.addonPath = addonDir_.c_str();
        startRefs_ = DeviceRefs();
    }

    void TearDown() override
    {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(addonDir_, ignored);
        DeviceTest::TearDown();
    }

    // Create, then Activate with this test's folder as the base directory
    // (the catalogue's scan may have put a fallback there). prepare runs
    // between the two, where the colours and the device size are read.
    template <typename Prepare>
    void StartRun(Prepare&& prepare)
    {
        ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
        gModule.basePath = addonDir_;
        gModule.time = 0.0f;
        prepare();
        callbacks_.Activate();
    }
    void StartRun()
    {
        StartRun([] {});
    }

    // Every frame starts from the host's clear.
    void BeforeFrame() override { device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kHostClear, 1.0f, 0); }

    Picture ReadBackBuffer()
    {
        Picture picture;
        IDirect3DSurface9* back = nullptr;
        device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        if (!back)
            return picture;
        D3DSURFACE_DESC desc;
        back->GetDesc(&desc);
        IDirect3DSurface9* copy = nullptr;
        device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr);
        D3DLOCKED_RECT locked = {};
        if (copy && device_->GetRenderTargetData(back, copy) == D3D_OK &&
            copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            picture.width = static_cast<int>(desc.Width);
            picture.height = static_cast<int>(desc.Height);
            for (UINT y = 0; y < desc.Height; ++y) {
                const uint32_t* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
                picture.pixels.insert(picture.pixels.end(), row, row + desc.Width);
            }
            copy->UnlockRect();
        }
        if (copy)
            copy->Release();
        back->Release();
        return picture;
    }

    std::string TexturePath(const std::string& name) const { return addonDir_ + "/resources/textures/" + name; }

    std::vector<uint8_t> ReadTexture(const std::string& name) const
    {
        std::ifstream file(TexturePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    void WriteTexture(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream file(TexturePath(name), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string addonDir_;
    ULONG startRefs_ = 0;
};
