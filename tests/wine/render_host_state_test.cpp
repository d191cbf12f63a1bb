// A host that draws its own interface between calls leaves its state
// behind: a vertex shader bound, another cull mode, other stage states and
// filters. The frame sets what its picture depends on, so the gradient and
// the surface still show.
#include "host/hostile/state_perturbation.h"
#include "render_fixture.h"

namespace {

using RenderHostState = RenderTest;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

}  // namespace

TEST_F(RenderHostState, TheSceneShowsWhateverStateTheHostLeft)
{
    StartRun([] {
        gModule.scene.bgTopColour = kRed;
        gModule.scene.bgBottomColour = kBlue;
    });
    gModule.scene.showCube = false;
    StatePerturbation perturbation;
    ASSERT_TRUE(PrepareStatePerturbation(perturbation, device_));

    // Both variants of the perturbation: cull mode CW, then none.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        gModule.time = 0.0f;
        PerturbDeviceState(perturbation, device_);
        Frame();
        const Picture picture = ReadBackBuffer();
        ASSERT_FALSE(picture.pixels.empty());
        const int w = picture.width;
        const int h = picture.height;
        EXPECT_EQ(picture.CountOf(kHostClear), 0u);
        EXPECT_GT(picture.MeanOf(w / 8, 2, 7 * w / 8, h / 16).r, 200);          // the gradient's top
        EXPECT_GT(picture.MeanOf(w / 8, h - h / 16, 7 * w / 8, h - 2).b, 200);  // and bottom
        const Picture::Mean middle = picture.Middle();
        EXPECT_GT(middle.g, 40);  // the surface, not the red-blue gradient
    }
    ReleaseStatePerturbation(perturbation);
}
