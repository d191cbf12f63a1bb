// Every shipped look through the real device. A look's blobs are the pixels
// where frame 150 drawn as shipped differs from the same frame drawn with
// no blob (same time, so the same sky box or gradient and rotation): their
// mean colour must be lit, and the collection must show several clearly
// different blob colours.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "addon/module_state.h"
#include "render_fixture.h"

namespace {

struct BlobColour {
    double r = 0, g = 0, b = 0;  // 0-255 sRGB
    double cover = 0;            // share of the frame

    // Rec. 709 weights on the 0-1 sRGB values.
    double Luma() const { return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0; }
};

// CIELAB (D65) of an sRGB colour, for telling colours apart as the eye does.
std::vector<double> Lab(const BlobColour& c)
{
    const auto linear = [](double channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

BlobColour BlobPixels(const Picture& shown, const Picture& empty)
{
    BlobColour colour;
    size_t count = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        const uint32_t a = shown.pixels[i], b = empty.pixels[i];
        int largest = 0;
        for (int shift : {16, 8, 0})
            largest = std::max(largest,
                               std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
        if (largest <= 8)
            continue;
        colour.r += (a >> 16) & 255;
        colour.g += (a >> 8) & 255;
        colour.b += a & 255;
        ++count;
    }
    if (count) {
        colour.r /= count;
        colour.g /= count;
        colour.b /= count;
    }
    colour.cover = static_cast<double>(count) / static_cast<double>(shown.pixels.size());
    return colour;
}

class RenderLooks : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        namespace fs = std::filesystem;
        for (const char* folder : {"presets", "textures"})
            fs::copy(fs::path(SourceDir()) / "resources" / folder, fs::path(addonDir_) / "resources" / folder,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
};

TEST_F(RenderLooks, EveryShippedLookDrawsLitBlobsInColoursOfItsOwn)
{
    StartRun();
    const std::vector<std::string> looks = gModule.presetSetting.entries;
    ASSERT_GE(looks.size(), 8u);
    std::vector<std::vector<double>> distinct;
    for (size_t index = 0; index < looks.size(); ++index) {
        SCOPED_TRACE(looks[index]);
        Stop();
        const int32_t selected = static_cast<int32_t>(index);
        StartRun([selected] { SetSetting("preset", &selected); });
        const float time = 150.0f * gModule.scene.globalSpeed;
        gModule.time = time;
        Frame();
        const Picture shown = ReadBackBuffer();
        gModule.time = time;
        const int blobs = gModule.blobby->blobCount;
        gModule.blobby->blobCount = 0;
        Frame();
        const Picture empty = ReadBackBuffer();
        gModule.blobby->blobCount = blobs;
        ASSERT_EQ(shown.pixels.size(), empty.pixels.size());

        const BlobColour colour = BlobPixels(shown, empty);
        EXPECT_GT(colour.cover, 0.01) << "the blobs are out of sight";
        EXPECT_GT(colour.Luma(), 0.15) << "dark blobs: mean " << colour.r << " " << colour.g << " " << colour.b;
        const std::vector<double> lab = Lab(colour);
        const auto differs = [&lab](const std::vector<double>& other) {
            return std::hypot(lab[0] - other[0], lab[1] - other[1], lab[2] - other[2]) >= 20.0;
        };
        if (std::all_of(distinct.begin(), distinct.end(), differs))
            distinct.push_back(lab);
    }
    // Counted greedily: each look whose colour lies at least 20 (CIE76 delta
    // E) from every colour counted before it. Five of the eight looks differ
    // by their blobs' colour alone; the others (gold and orange wax, pearl
    // and moonstone, chrome) differ by what they reflect and the sky behind.
    EXPECT_GE(distinct.size(), 5u);
}

}  // namespace
