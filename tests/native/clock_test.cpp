// The module's clock as a screensaver meets it: the animation keeps its step
// after hours, weeks and years of accumulated running, a run that follows a
// far faster one starts where its step can be seen, and absurd steps keep
// the clock moving without a floating-point trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "iso/blobby.h"
#include "iso/turn_angle.h"
#include "render/frame_time.h"
#include "tests/support/default_blobs.h"

namespace {

constexpr double kFramesPerHour = 60.0 * 3600.0;
constexpr double kHoursPerYear = 24.0 * 365.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kTurn = 6.283185307179586;

// The built-in rotation rates: yaw, pitch and roll per unit of time.
constexpr float kRotation[3] = {1.0f, 0.5f, 0.25f};

// The worst error of one frame's motion over `frames` frames from `time`,
// as a share of the most that quantity can move in a frame: the time value
// itself, every moving blob coordinate and every rotation angle, each
// against its exact motion between the times an exact clock would give.
struct Motion {
    double worstError = 0.0;
    int frozenFrames = 0;  // frames after which the time value had not changed
};

Motion MeasureMotion(Blobby& blobby, double time, float globalSpeed, int frames)
{
    const long double step = globalSpeed;
    const long double start = time;
    const float moveScale = blobby.moveScale;
    Motion motion;
    for (int n = 0; n < frames; ++n) {
        blobby.Animate(time);
        BlobParams before[kMaxBlobs];
        std::copy(std::begin(blobby.blobs), std::end(blobby.blobs), before);
        const double next = AdvancedTime(time, globalSpeed);
        blobby.Animate(next);
        motion.frozenFrames += next == time;

        const long double ideal = start + n * step;
        const auto worse = [&](long double error, long double most) {
            motion.worstError = std::max(motion.worstError, static_cast<double>(std::fabs(error) / most));
        };
        worse((next - time) - step, std::fabs(step));
        for (int b = 0; b < blobby.ActiveBlobCount(); ++b) {
            const float* speed = &blobby.blobs[b].speed.x;
            const float* from = &before[b].position.x;
            const float* to = &blobby.blobs[b].position.x;
            for (int axis = 0; axis < 3; ++axis) {
                const long double s = speed[axis];
                if (s == 0)
                    continue;
                const long double exact = moveScale * (sinl(s * (ideal + step)) - sinl(s * ideal));
                worse((to[axis] - from[axis]) - exact, std::fabs(moveScale * s * step));
            }
        }
        for (float rate : kRotation) {
            const double turned = static_cast<float>(TurnAngle(rate, next)) - static_cast<float>(TurnAngle(rate, time));
            worse(std::remainder(turned, kTurn) - rate * step, std::fabs(rate * step));
        }
        time = next;
    }
    return motion;
}

}  // namespace

TEST(Clock, TheStepHoldsHoweverLongTheModuleHasRun)
{
    // A float time value jittered by 43 % after 12 hours at 0.006 and froze
    // for good after 84.
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    for (float globalSpeed : {0.004f, 0.006f, 0.01f})
        for (double hours : {0.0, 12.0, 25.0, 84.0, 115.0, 24.0 * 14, kHoursPerYear, 10 * kHoursPerYear}) {
            SCOPED_TRACE(std::to_string(hours) + " hours at " + std::to_string(globalSpeed));
            const double time = hours * kFramesPerHour * globalSpeed;
            ASSERT_EQ(RunStartTime(time, globalSpeed), time) << "a run of the same look keeps its time";
            const Motion motion = MeasureMotion(*blobby, time, globalSpeed, 300);
            EXPECT_EQ(motion.frozenFrames, 0);
            EXPECT_LT(motion.worstError, 0.01);
        }
}

TEST(Clock, ARunStartsFromTheCarriedTimeUnlessItsStepWouldBeLostThere)
{
    const struct {
        const char* what;
        double carried;
        float globalSpeed;
        bool kept;
    } cases[] = {
        {"a week of nightly runs of the look", 7 * 8 * kFramesPerHour * 0.006, 0.006f, true},
        {"a slower look after ten years of a faster one", 10 * kHoursPerYear * kFramesPerHour * 0.01, 0.004f, true},
        {"a look after a minute of globalspeed 1e9", 3600 * 1e9, 0.006f, false},
        {"a look after a frame of globalspeed 3e38", 3e38, 0.006f, false},
        {"a look after running backwards at -1e20", -1e22, 0.006f, false},
        {"a step of 0.001 after a day at 1e6", 24 * kFramesPerHour * 1e6, 0.001f, false},
        {"a time that is no number", std::nan(""), 0.006f, false},
        {"an infinite time", -std::numeric_limits<double>::infinity(), 0.006f, false},
        {"\"globalspeed\" 0 holds any time still", 1e30, 0.0f, true},
        {"\"globalspeed\" nan steps as at load", 3600.0, kNaN, true},
    };
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double start = RunStartTime(c.carried, c.globalSpeed);
        if (c.kept)
            EXPECT_EQ(start, c.carried);
        else
            EXPECT_EQ(start, 0.0);
        if (c.globalSpeed == 0.0f) {
            EXPECT_EQ(AdvancedTime(start, c.globalSpeed), start);
            continue;
        }
        const float step = std::isfinite(c.globalSpeed) ? c.globalSpeed : kGlobalSpeedAtLoad;
        const Motion motion = MeasureMotion(*blobby, start, step, 300);
        EXPECT_EQ(motion.frozenFrames, 0);
        EXPECT_LT(motion.worstError, 0.01);
        EXPECT_EQ(AdvancedTime(start, c.globalSpeed), AdvancedTime(start, step));
    }
}

// The host may unmask floating-point exceptions; the entry points mask them
// again, but the clock raises none of its own in the first place.
TEST(Clock, AbsurdStepsAndTimesKeepItMovingWithoutATrap)
{
    const float steps[] = {kNaN, kInf, -kInf, 3.4e38f, -3.4e38f, 1e-30f, 1.4e-45f, 0.006f};
    const double times[] = {0.0, 1e30, -3e38, 1e300, std::nan(""), std::numeric_limits<double>::infinity()};
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
#if defined(__GLIBC__)
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
    for (float globalSpeed : steps)
        for (double carried : times) {
            SCOPED_TRACE(std::to_string(globalSpeed) + " from " + std::to_string(carried));
            double time = RunStartTime(carried, globalSpeed);
            int frozen = 0;
            for (int frame = 0; frame < 200; ++frame) {
                blobby->Animate(time);
                for (float rate : kRotation)
                    EXPECT_TRUE(std::isfinite(TurnAngle(rate, time)));
                const double next = AdvancedTime(time, globalSpeed);
                frozen += next == time;
                time = next;
            }
            EXPECT_EQ(frozen, 0);
            EXPECT_TRUE(std::isfinite(blobby->blobs[0].position.x));
        }
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
}
