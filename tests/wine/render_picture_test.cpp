// What a frame shows, read back from the back buffer. Large areas away from
// edges are averaged; exact pixels are never compared, so the device's
// rasterisation and filtering rules do not matter.
#include <algorithm>

#include "render_fixture.h"

namespace {

using RenderPicture = RenderTest;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kDarkGrey = 0xFF202020;

// One blob whose surface the grid cuts open at the field's z = zCut face:
// the near face (0) leaves a bowl open towards the eye, the far face (1) a
// dome whose outer side faces the eye.
void CutBlob(Blobby& blobby, float zCut)
{
    blobby.blobCount = 1;
    blobby.blobs[0] = {{0.5f, 0.5f, zCut}, 24.0f * 0.3f * 0.3f, {0.0f, 0.0f, 0.0f}};  // radius 0.3
}

TEST_F(RenderPicture, TheGradientShowsTheTopColourAboveAndTheBottomColourBelow)
{
    StartRun([] {
        gModule.scene.bgTopColour = kRed;
        gModule.scene.bgBottomColour = kBlue;
    });
    gModule.scene.showCube = false;
    gModule.blobby->blobCount = 0;  // nothing in front of the gradient
    Frame();
    const Picture picture = ReadBackBuffer();
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_EQ(picture.CountOf(kHostClear), 0u);
    const int w = picture.width;
    const int h = picture.height;
    const Picture::Mean top = picture.MeanOf(w / 8, 2, 7 * w / 8, h / 16);
    const Picture::Mean bottom = picture.MeanOf(w / 8, h - h / 16, 7 * w / 8, h - 2);
    const Picture::Mean middle = picture.MeanOf(w / 8, h / 2 - 4, 7 * w / 8, h / 2 + 4);
    EXPECT_GT(top.r, 220);
    EXPECT_LT(top.b, 35);
    EXPECT_GT(bottom.b, 220);
    EXPECT_LT(bottom.r, 35);
    EXPECT_NEAR(middle.r, 127, 20);  // halfway, the two mix
    EXPECT_NEAR(middle.b, 127, 20);
    EXPECT_LT(middle.g, 5);
}

TEST_F(RenderPicture, TheSkyboxCoversTheWholeFrame)
{
    StartRun();
    ASSERT_TRUE(gModule.scene.showCube);
    for (float time : {0.0f, 1.7f, 40.0f}) {
        SCOPED_TRACE(time);
        gModule.time = time;
        Frame();
        const Picture picture = ReadBackBuffer();
        ASSERT_FALSE(picture.pixels.empty());
        EXPECT_EQ(picture.CountOf(kHostClear), 0u);
    }
    // The default environment is a nebula: dark space with bright coloured
    // gas and stars, neither one flat colour nor black.
    gModule.time = 0.0f;
    gModule.blobby->blobCount = 0;
    Frame();
    const Picture picture = ReadBackBuffer();
    size_t dark = 0, bright = 0;
    for (uint32_t p : picture.pixels) {
        const uint32_t brightest = std::max({(p >> 16) & 255, (p >> 8) & 255, p & 255});
        dark += brightest < 40;
        bright += brightest > 150;
    }
    EXPECT_GT(dark, picture.pixels.size() / 10);
    EXPECT_GT(bright, picture.pixels.size() / 100);
}

TEST_F(RenderPicture, TheBlobSurfaceFillsTheMiddleLitByTheCubeMaps)
{
    StartRun([] {
        gModule.scene.bgTopColour = kDarkGrey;
        gModule.scene.bgBottomColour = kDarkGrey;
    });
    gModule.scene.showCube = false;
    Frame();
    const Picture lit = ReadBackBuffer();
    ASSERT_FALSE(lit.pixels.empty());
    const Picture::Mean middle = lit.Middle();
    // Neither black nor the background: the diffuse map's sky colours.
    EXPECT_GT(middle.Brightness(), 70);
    EXPECT_LT(lit.MeanOf(0, 0, lit.width, 4).Brightness(), 40);  // the background still shows at the top
    EXPECT_GT(middle.b, middle.r);

    // blendStyle 7 (add) brings the specular highlights on top of it.
    gModule.time = 0.0f;
    gModule.scene.blendStyle = 7;
    Frame();
    const Picture added = ReadBackBuffer();
    EXPECT_GE(added.Middle().Brightness(), middle.Brightness());
}

TEST_F(RenderPicture, OnlyTheOuterSideOfTheSurfaceFacesTheEye)
{
    StartRun([] {
        gModule.scene.bgTopColour = kDarkGrey;
        gModule.scene.bgBottomColour = kDarkGrey;
    });
    gModule.scene.showCube = false;

    // A bowl open towards the eye shows only its inner side: culled away.
    CutBlob(*gModule.blobby, 0.0f);
    Frame();
    ASSERT_GT(gModule.blobby->triangleCount, 0);
    const Picture bowl = ReadBackBuffer();
    ASSERT_FALSE(bowl.pixels.empty());
    EXPECT_NEAR(bowl.Middle().Brightness(), 0x20, 3);

    // A dome seen from outside is drawn.
    CutBlob(*gModule.blobby, 1.0f);
    Frame();
    ASSERT_GT(gModule.blobby->triangleCount, 0);
    const Picture dome = ReadBackBuffer();
    EXPECT_GT(dome.Middle().Brightness(), 70);
}

}  // namespace
