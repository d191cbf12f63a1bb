// The clock through the exports, on a real device, as a user meets it: the
// look chosen after a run of a preset with an absurd "globalspeed", or after
// a week of nightly runs, moves on every frame with its own step.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "render_fixture.h"

namespace {

class ClockRun : public RenderTest {
protected:
    void WritePreset(const std::string& name, const std::string& text)
    {
        const std::filesystem::path presets = std::filesystem::path(addonDir_) / "resources" / "presets";
        std::filesystem::create_directories(presets);
        std::ofstream(presets / (name + ".xml")) << text;
    }

    // Create, the named preset, Activate: one run as the host starts it.
    void StartRunOf(const std::string& name)
    {
        ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
        ASSERT_EQ(gModule.basePath, addonDir_);
        const std::vector<std::string>& entries = gModule.presetSetting.entries;
        const int32_t index = static_cast<int32_t>(std::find(entries.begin(), entries.end(), name) - entries.begin());
        ASSERT_EQ(SetSetting("preset", &index), kStatusOk) << name;
        callbacks_.Activate();
    }
};

constexpr float kLookStep = 0.006f;

}  // namespace

TEST_F(ClockRun, TheLookMovesWithItsOwnStepWhateverTimeTheEarlierRunsLeft)
{
    WritePreset("Rush", "<screensaver><globalspeed>1e9</globalspeed></screensaver>");
    WritePreset("Look", "<screensaver><globalspeed>0.006</globalspeed></screensaver>");
    constexpr double kWeekOfNights = 7 * 8 * 3600 * 60 * static_cast<double>(kLookStep);
    const struct {
        const char* what;
        bool rushFirst;
        double carried;     // the time value before the rush, or before the look
        double lookStarts;  // where the look's run starts its clock
    } cases[] = {
        {"a second of globalspeed 1e9 first", true, 0.0, 0.0},
        {"a week of nightly runs of the look before", false, kWeekOfNights, kWeekOfNights},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gModule.time = c.carried;
        if (c.rushFirst) {
            StartRunOf("Rush");
            for (int frame = 0; frame < 60; ++frame)
                Frame();
            EXPECT_GT(gModule.time, 1e10);
            Stop();
        }
        StartRunOf("Look");
        EXPECT_EQ(gModule.time, c.lookStarts);
        Frame();
        Picture last = ReadBackBuffer();
        ASSERT_FALSE(last.pixels.empty());
        int stillFrames = 0;
        double worstStep = 0.0;
        for (int frame = 0; frame < 120; ++frame) {
            const double before = gModule.time;
            Frame();
            worstStep = std::max(worstStep, std::fabs((gModule.time - before) / kLookStep - 1.0));
            Picture picture = ReadBackBuffer();
            stillFrames += picture.pixels == last.pixels;
            last = std::move(picture);
        }
        EXPECT_LT(worstStep, 0.01);
        EXPECT_EQ(stillFrames, 0) << "frames that repeated the one before";
        Stop();
    }
}
