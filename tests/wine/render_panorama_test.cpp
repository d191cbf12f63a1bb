// A sky box made from a panorama, as the device shows it at frame 0: the
// panorama's centre ahead, its top above, its right on the right. The maps
// are the cube-map tool's output, checked against the tool by its own tests
// (tests/cubemaps): sky above the horizon, ground below, and a red mark from
// 5.6 to 22.5 degrees right of the centre column, 17 degrees either side of
// the horizon.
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

}  // namespace
