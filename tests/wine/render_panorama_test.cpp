// A sky box made from a panorama, as the device shows it at frame 0: the
// panorama's centre ahead, its top above, its right on the right. The maps
// are the cube-map tool's output, checked against the tool by its own tests
// (tests/cubemaps): sky above the horizon, ground below, and a red mark from
// 5.6 to 22.5 degrees right of the centre column, 17 degrees either side of
// the horizon.
#include <algorithm>
#include <cmath>

#include "render_fixture.h"

namespace {

using RenderPanorama = RenderTest;

TEST_F(RenderPanorama, TheSkyBoxOfFrameZeroShowsThePanoramaAheadUprightAndUnmirrored)
{
    for (const char* map : {"orientation.dds", "orientation_dxt1_mips.dds"}) {
        SCOPED_TRACE(map);
        std::filesystem::copy_file(SourceDir() + "/tests/cubemaps/data/" + map, TexturePath("cube.dds"),
                                   std::filesystem::copy_options::overwrite_existing);
        StartRun();
        gModule.time = 0.0f;
        gModule.scene.showCube = true;
        gModule.scene.fov = 45.0f;  // vertical
        gModule.scene.aspectRatio = static_cast<float>(kWidth) / kHeight;
        gModule.blobby->blobCount = 0;
        Frame();
        const Picture picture = ReadBackBuffer();
        ASSERT_FALSE(picture.pixels.empty());
        const int w = picture.width;
        const int h = picture.height;

        // With these, the mark spans x from 0.59 to 0.87 of the width and
        // y from 0.13 to 0.87 of the height.
        const Picture::Mean mark = picture.MeanOf(65 * w / 100, 40 * h / 100, 80 * w / 100, 60 * h / 100);
        const Picture::Mean mirrored = picture.MeanOf(20 * w / 100, 40 * h / 100, 35 * w / 100, 60 * h / 100);
        const Picture::Mean sky = picture.MeanOf(w / 8, 2, 7 * w / 8, h / 10);
        const Picture::Mean ground = picture.MeanOf(w / 8, h - h / 10, 7 * w / 8, h - 2);
        EXPECT_GT(mark.r, 200);
        EXPECT_LT(mark.g, 60);
        EXPECT_LT(mirrored.r, 150);
        EXPECT_GT(sky.b, sky.r + 80);
        EXPECT_GT(ground.r, ground.b + 60);
        Stop();
    }
}

// --yaw 90 turns the environment a quarter so that the panorama's right
// comes ahead: on the device, the sky box of the turned map is the unturned
// map's sky box with the scene turned a quarter about the vertical
// (worldrot's yaw, which turns the lookups the same way), and what lies
// ahead is the panorama's right. The compass panorama's red grows to its
// right and its green ahead.
TEST_F(RenderPanorama, YawNinetyTurnsTheSkyBoxAQuarterToTheRight)
{
    const auto draw = [this](const char* map, float yaw) {
        std::filesystem::copy_file(SourceDir() + "/tests/cubemaps/data/" + map, TexturePath("cube.dds"),
                                   std::filesystem::copy_options::overwrite_existing);
        StartRun();
        gModule.scene.showCube = true;
        gModule.scene.fov = 45.0f;
        gModule.scene.aspectRatio = static_cast<float>(kWidth) / kHeight;
        gModule.scene.worldRotation = {yaw, 0.0f, 0.0f};
        gModule.time = 1.0f;
        gModule.blobby->blobCount = 0;
        Frame();
        Picture picture = ReadBackBuffer();
        Stop();
        return picture;
    };
    const float kQuarter = 1.5707963f;
    const Picture unturned = draw("compass.dds", 0.0f);
    const Picture turnedByTool = draw("compass_yaw90.dds", 0.0f);
    const Picture turnedByDevice = draw("compass.dds", kQuarter);
    ASSERT_FALSE(unturned.pixels.empty());
    ASSERT_FALSE(turnedByTool.pixels.empty());
    ASSERT_FALSE(turnedByDevice.pixels.empty());

    const Picture::Mean ahead = unturned.Middle();
    const Picture::Mean right = turnedByTool.Middle();
    EXPECT_GT(ahead.g, ahead.r + 60);  // ahead: green
    EXPECT_GT(right.r, right.g + 60);  // the panorama's right: red

    // A grid of large areas, away from the picture's edges.
    const int w = unturned.width;
    const int h = unturned.height;
    double worst = 0.0;
    double unturnedApart = 0.0;
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 4; ++gx) {
            const int x0 = w / 10 + gx * (8 * w / 10) / 4;
            const int y0 = h / 10 + gy * (8 * h / 10) / 4;
            const int x1 = x0 + (8 * w / 10) / 4;
            const int y1 = y0 + (8 * h / 10) / 4;
            const Picture::Mean tool = turnedByTool.MeanOf(x0, y0, x1, y1);
            const Picture::Mean device = turnedByDevice.MeanOf(x0, y0, x1, y1);
            const Picture::Mean before = unturned.MeanOf(x0, y0, x1, y1);
            worst = std::max(
                {worst, std::abs(tool.r - device.r), std::abs(tool.g - device.g), std::abs(tool.b - device.b)});
            unturnedApart = std::max({unturnedApart, std::abs(tool.r - before.r), std::abs(tool.g - before.g)});
        }
    EXPECT_LT(worst, 12.0);
    EXPECT_GT(unturnedApart, 60.0);
}

}  // namespace
