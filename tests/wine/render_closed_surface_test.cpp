// The blobs are drawn as one closed surface at full HD: no background pixel
// shows through them. A crack between two cells' patches lets the gradient
// through as a speck of single pixels inside a blob; the picture is searched
// for such specks, small patches of background that the surface encloses,
// rather than for any one pixel.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render_fixture.h"

namespace {

constexpr uint32_t kGreen = 0xFF00FF00;  // no cube map of the test holds it

class ClosedSurfacePicture : public RenderTest {
protected:
    ClosedSurfacePicture()
    {
        width_ = 1920;
        height_ = 1080;
    }
};

bool IsBackground(uint32_t p)
{
    const auto within = [](uint32_t channel, uint32_t wanted) { return std::abs(int(channel) - int(wanted)) <= 2; };
    return within((p >> 16) & 255, 0) && within((p >> 8) & 255, 255) && within(p & 255, 0);
}

// Patches of background, eight-connected (the tip of a gap between two
// blobs may hang on by a corner), that touch no edge of the picture
// and are at most maxPixels large: holes in the surface, not the space
// between blobs.
int EnclosedSpecks(const Picture& picture, int maxPixels)
{
    const int w = picture.width, h = picture.height;
    std::vector<uint8_t> seen(picture.pixels.size(), 0);
    std::vector<int> stack;
    int specks = 0;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || !IsBackground(picture.pixels[start]))
            continue;
        int size = 0;
        bool touchesEdge = false;
        seen[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            const int x = at % w, y = at / w;
            touchesEdge |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int n = ny * w + nx;
                    if (!seen[n] && IsBackground(picture.pixels[n])) {
                        seen[n] = 1;
                        stack.push_back(n);
                    }
                }
        }
        specks += !touchesEdge && size <= maxPixels;
    }
    return specks;
}

}  // namespace

// Four slow blobs that merge and part in the middle of the frame, on a
// flat gradient, sampled every 150 frames of a minute and a half at
// 0.004 a frame.
TEST_F(ClosedSurfacePicture, NoBackgroundShowsThroughTheBlobsAtFullHd)
{
    StartRun([] {
        gModule.scene.bgTopColour = kGreen;
        gModule.scene.bgBottomColour = kGreen;
    });
    gModule.scene.showCube = false;
    gModule.scene.fov = 50.0f;
    gModule.scene.aspectRatio = 1.78f;
    gModule.scene.worldRotation = {0.0f, 0.0f, 0.0f};
    gModule.scene.globalSpeed = 0.0f;
    Blobby& blobby = *gModule.blobby;
    blobby.blobCount = 4;
    blobby.moveScale = 0.22f;
    blobby.SetResolution(46);
    blobby.threshold = 26.0f;
    blobby.blobs[0] = {{0.42f, 0.5f, 0.5f}, 0.2f, {0.0f, 1.0f, 0.0f}};
    blobby.blobs[1] = {{0.58f, 0.5f, 0.45f}, 0.25f, {0.0f, -1.3f, 0.0f}};
    blobby.blobs[2] = {{0.5f, 0.5f, 0.55f}, 0.15f, {0.4f, 1.7f, 0.0f}};
    blobby.blobs[3] = {{0.5f, 0.5f, 0.5f}, 0.18f, {0.0f, -2.1f, 0.3f}};

    int frames = 0, framesWithSpecks = 0;
    for (int frame = 0; frame <= 5400; frame += 150, ++frames) {
        gModule.time = static_cast<float>(frame) * 0.004f;
        Frame();
        const Picture picture = ReadBackBuffer();
        ASSERT_EQ(picture.width, 1920);
        ASSERT_GT(picture.pixels.size() - picture.CountOf(kGreen), picture.pixels.size() / 50)
            << "no surface in frame " << frame;
        const int specks = EnclosedSpecks(picture, 64);
        framesWithSpecks += specks > 0;
        EXPECT_EQ(specks, 0) << "frame " << frame;
    }
    std::printf("frames with background showing through: %d of %d\n", framesWithSpecks, frames);
}
