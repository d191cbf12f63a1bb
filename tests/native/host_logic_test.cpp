// The host's portable logic in-process: its command line, the frame
// statistics, the pacing decisions on a made-up clock, and the frame
// watchdog's record of the frame in progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "host/logic/clock.h"
#include "host/logic/frame_stall.h"
#include "host/logic/frame_stats.h"
#include "host/logic/host_options.h"
#include "host/logic/pacing.h"

namespace {

// Takes the arguments by value because the parser gets writable char pointers into these strings.
// They die when this returns, so the result must not refer to them.
OptionsResult Parse(std::vector<std::string> args)
{
    // The program name has to go in before any pointer is taken: inserting moves the strings, and
    // a short string's characters lie inside the string object, so earlier pointers would dangle.
    args.insert(args.begin(), "glomera-host");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // argv has no closing null pointer here, so the count alone marks its end.
    return ParseHostOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(HostOptions, UsageErrorsAreOneLineNamingTheFault)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // Text that must occur somewhere in the error, so a row may give just the start of a
        // longer message.
        const char* message;
    };
    // The rows also fix what counts as a value. A separate word with a single dash is taken as
    // one, so "--frames -1" is a bad count, while "--preset --frames" finds the next option and
    // reports a missing value. An empty value after '=' is missing too, except on a flag, which
    // refuses the '=' itself.
    const Case cases[] = {
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"a lone word", {"frames"}, "unknown option 'frames'"},
        {"zero width", {"--size", "0x720"}, "bad size '0x720': expected WxH, each 1 to 16384"},
        {"negative size", {"--size", "-640x480"}, "bad size '-640x480'"},
        {"size without height", {"--size", "640"}, "bad size '640'"},
        {"absurd size", {"--size", "100000x100000"}, "bad size '100000x100000'"},
        {"frames not a number", {"--frames", "ten"}, "bad frame count 'ten'"},
        {"negative frames", {"--frames", "-1"}, "bad frame count '-1'"},
        {"trailing junk", {"--frames", "5x"}, "bad frame count '5x'"},
        {"missing value", {"--frames"}, "option --frames needs a value"},
        {"value missing before the next option", {"--preset", "--frames", "1"}, "option --preset needs a value"},
        {"empty attached count", {"--frames="}, "option --frames needs a value"},
        {"empty attached preset", {"--preset="}, "option --preset needs a value"},
        {"empty attached preset file", {"--preset-file="}, "option --preset-file needs a value"},
        {"empty attached folder", {"--addon="}, "option --addon needs a value"},
        {"value given to a flag", {"--fps=yes"}, "option --fps takes no value"},
        {"empty value given to a flag", {"--watch="}, "option --watch takes no value"},
        {"frame rate limit zero", {"--fps-limit", "0"}, "bad frame rate limit '0': expected 1 to 1000"},
        {"negative frame rate limit", {"--fps-limit", "-30"}, "bad frame rate limit '-30'"},
        {"limit and uncapped", {"--fps-limit", "30", "--uncapped"}, "--fps-limit and --uncapped exclude each other"},
        {"one sample", {"--msaa", "1"}, "bad sample count '1': expected 2 to 16"},
        {"too many samples", {"--msaa", "32"}, "bad sample count '32'"},
        {"negative grace period", {"--mouse-grace", "-1"}, "bad grace period '-1': expected 0 to 60 seconds"},
        {"grace period not finite", {"--mouse-grace", "nan"}, "bad grace period 'nan'"},
        {"full screen and window", {"--fullscreen", "--window"}, "--fullscreen and --window exclude each other"},
        {"capture interval zero", {"--capture-every", "0"}, "bad capture interval '0': expected 1 or more"},
        {"zero runs", {"--runs", "0"}, "bad run count '0': expected 1 or more"},
        {"report interval zero", {"--report-every", "0"}, "bad report interval '0': expected 1 or more"},
        {"minutes not positive", {"--minutes", "0"}, "bad minutes '0': expected a positive number"},
        {"minutes infinite", {"--minutes", "inf"}, "bad minutes 'inf'"},
        {"frames and minutes", {"--frames", "3", "--minutes", "1"}, "--frames and --minutes exclude each other"},
        {"preset and runs", {"--preset", "Zen", "--runs", "2"}, "--preset and --runs exclude each other"},
        {"watch and runs", {"--watch", "--runs", "2"}, "--watch and --runs exclude each other"},
        {"preset file and preset",
         {"--preset-file", "a.xml", "--preset", "Zen"},
         "--preset-file and --preset exclude each other"},
        {"preset file without a path", {"--preset-file"}, "option --preset-file needs a value"},
        // Names the catalogue refuses: the module would show its defaults.
        {"a device name",
         {"--preset-file", "CON.xml"},
         "bad preset file 'CON.xml': the module refuses the preset name 'CON' ("},
        {"a device name in a folder", {"--preset-file=looks/nul.XML"}, "the module refuses the preset name 'nul'"},
        {"a name of a space", {"--preset-file", " .xml"}, "the module refuses the preset name ' '"},
        {"a name of dots", {"--preset-file", "..xml"}, "the module refuses the preset name '.'"},
        {"a byte names may not hold", {"--preset-file", "a|b.xml"}, "the module refuses the preset name 'a|b'"},
        {"escapes in the name are shown as text",
         {"--preset-file", "\x1b]0;x\a|.xml"},
         "bad preset file '\\x1B]0;x\\x07|.xml'"},
    };
    for (const Case& c : cases) {
        const OptionsResult r = Parse(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
        // A line break in the message would spoil the one-line rule. The row with an escape byte
        // and a bell covers the same concern: control bytes from the command line are spelled out,
        // not echoed.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(HostOptions, ValuesLandWhereTheRunReadsThem)
{
    // Mixes the attached and the separate form of giving values, so that both are seen to reach
    // the same fields.
    const OptionsResult r = Parse({"--size=640x480", "--frames", "12", "--preset=--zen", "--fps-limit=30", "--capture",
                                   "out", "--capture-every", "5", "--mouse-grace", "0.25", "-h"});
    ASSERT_EQ(r.error, "");
    const HostOptions& o = r.options;
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.frames, 12);
    EXPECT_TRUE(o.framesGiven);
    EXPECT_EQ(o.preset, "--zen") << "a value after '=' is taken as it stands";
    EXPECT_EQ(o.pacing, Pacing::Limit);
    EXPECT_EQ(o.fpsLimit, 30);
    EXPECT_EQ(o.captureDir, "out");
    EXPECT_EQ(o.captureEvery, 5);
    // The option is in seconds and the field in milliseconds: 0.25 becomes 250.
    EXPECT_EQ(o.mouseGraceMs, 250);
    EXPECT_TRUE(o.help);

    // Near misses of the refused names: "con2" and "Console" merely begin like the device name
    // CON, and the extension may be in either case.
    for (const char* file : {"Darkroom.xml", "looks/My Look.XML", "C:\\looks\\con2.xml", "Console.xml"}) {
        const OptionsResult r = Parse({"--preset-file", file});
        EXPECT_EQ(r.error, "") << file;
        EXPECT_EQ(r.options.presetFile, file);
    }
    // Both kinds of slash end a folder, even mixed in one path, and the extension goes whatever
    // its case. The next check shows that an extension other than .xml stays part of the name.
    EXPECT_EQ(PresetEntryName("C:\\looks/Ember.XML"), "Ember");
    EXPECT_EQ(PresetEntryName("notes.txt"), "notes.txt");

    const OptionsResult runs = Parse({"--runs", "3"});
    ASSERT_EQ(runs.error, "");
    EXPECT_EQ(runs.options.frames, kDefaultFramesPerRun) << "--runs without a length runs a few frames each";
}

TEST(FrameStats, WarmUpFramesStayOutOfTheFiguresUnlessNoRunGotPastThem)
{
    // Warm-up frames take 100 ms and later ones 10 or 11 ms, so a single warm-up frame leaking
    // into the main figures would shift the mean and the worst visibly.
    FrameStats stats;
    for (int i = 0; i < kWarmupFrames; ++i)
        RecordFrame(stats, i, true, 100.0, 50.0);
    EXPECT_EQ(stats.frame.Count(), 0);
    EXPECT_EQ(stats.allFrames.Count(), kWarmupFrames);
    // A hundred consecutive indices hold fifty even and fifty odd ones wherever they start, so the
    // mean is 10.5 for any warm-up length.
    for (int i = kWarmupFrames; i < kWarmupFrames + 100; ++i)
        RecordFrame(stats, i, true, 10.0 + (i % 2), 1.0);
    EXPECT_EQ(stats.frames, kWarmupFrames + 100);
    EXPECT_EQ(stats.frame.Count(), 100);
    EXPECT_NEAR(stats.frame.MeanMs(), 10.5, 1e-9);
    // The median falls among the 10.0 samples and is reported as the middle of their bin, 10.005.
    // The worst, in contrast, is kept exactly.
    EXPECT_NEAR(stats.frame.PercentileMs(0.5), 10.005, 1e-9) << "to the bin's width";
    EXPECT_DOUBLE_EQ(stats.frame.WorstMs(), 11.0);
    EXPECT_DOUBLE_EQ(stats.allFrames.WorstMs(), 100.0);
}

TEST(FrameStats, TheHistogramHoldsAnyDuration)
{
    DurationHistogram h;
    // Covers a negative duration, zero, a second value within the first bin, both sides of 250 ms,
    // and one far too long for any bin. All six must be counted.
    const double samples[] = {-5.0, 0.0, 0.004, 249.999, 250.0, 1e9};
    for (double ms : samples)
        h.Add(ms);
    EXPECT_EQ(h.Count(), 6);
    EXPECT_DOUBLE_EQ(h.WorstMs(), 1e9);
    EXPECT_DOUBLE_EQ(h.PercentileMs(0.0), 0.005) << "a negative duration counts as none";
    EXPECT_DOUBLE_EQ(h.PercentileMs(1.0), 1e9) << "past the last bin: the exact worst";
    // With no samples there is no percentile to find, and the answer is 0.
    EXPECT_DOUBLE_EQ(DurationHistogram().PercentileMs(0.5), 0.0);
}

namespace {

// Converts milliseconds to ticks of the host's counter. The cast drops the fraction of a tick,
// which is why checks on times converted back allow 0.01 ms.
int64_t Ms(double ms)
{
    return static_cast<int64_t>(ms * static_cast<double>(CounterTicksPerSecond()) / 1000.0);
}

HostOptions WithPacing(Pacing pacing, int fpsLimit = 0)
{
    HostOptions o;
    o.pacing = pacing;
    o.fpsLimit = fpsLimit;
    return o;
}

// `count` presents `spacingMs` apart from time `start`; returns the last.
int64_t Present(FramePacer& pacer, int64_t start, double spacingMs, int count)
{
    // The first present comes one spacing after start: with 16 ms, at 16, 32, 48. Each time is
    // worked out from start, not from the previous one, so rounding does not add up. A count of 0
    // returns start itself.
    int64_t now = start;
    for (int i = 0; i < count; ++i) {
        now = start + Ms(spacingMs * (i + 1));
        NotePresent(pacer, now);
    }
    return now;
}

}  // namespace

TEST(Pacing, ADisplayThatDoesNotThrottleIsPacedByTheHost)
{
    struct Case {
        const char* what;
        unsigned displayRate;
        double spacingMs;
        int presents;
        const char* label;
    };
    // At 60 Hz the period is about 16.7 ms. Presents 16 ms apart still count as throttled, but 200
    // presents at 0.1 ms span only 20 ms, so the host takes over. Ten such presents are too few to
    // decide on. Rates of 0 and 5000 are not believed and 60 is used instead.
    const Case cases[] = {
        {"presents at the display's refresh", 60, 1000.0 / 60.0, 200, "display"},
        {"a little jitter under the period", 60, 16.0, 200, "display"},
        {"presents back to back, as under Xvfb", 60, 0.1, 200, "host:60"},
        {"too few presents to know", 60, 0.1, 10, "display"},
        {"a rate the adapter does not say", 0, 0.1, 200, "host:60"},
        {"a 144 Hz display", 144, 1000.0 / 144.0, 200, "display"},
        {"an absurd rate", 5000, 0.1, 200, "host:60"},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh pacer, since the verdict rests on the presents noted so far. The
        // plan must be made before the first present.
        FramePacer pacer;
        PlanPacing(pacer, WithPacing(Pacing::Display), c.displayRate);
        Present(pacer, Ms(1000.0), c.spacingMs, c.presents);
        EXPECT_EQ(PacingLabel(pacer), c.label) << c.what;
    }
}

TEST(Pacing, TheHostsScheduleKeepsItsSpacingAndStartsAgainWhenFarBehind)
{
    FramePacer pacer;
    PlanPacing(pacer, WithPacing(Pacing::Limit, 50), 60);
    EXPECT_EQ(PacingLabel(pacer), "limit:50");
    ASSERT_TRUE(pacer.hostPaces);
    const int64_t start = Ms(5000.0);
    EXPECT_TRUE(RestartSchedule(pacer, start)) << "the first frame goes at once";
    // The present is 3 ms late, yet the next slot stays at start + 20 ms, not start + 23: lateness
    // does not push the schedule back. At start + 5 that leaves 15 ms.
    NotePresent(pacer, start + Ms(3.0));
    EXPECT_FALSE(RestartSchedule(pacer, start + Ms(5.0)));
    EXPECT_NEAR(MsUntilSlot(pacer, start + Ms(5.0)), 15.0, 0.01) << "slots are 20 ms apart from the schedule's start";
    // Time spent on a capture moves the schedule on.
    DelaySchedule(pacer, Ms(100.0));
    // The slot has moved from start + 20 to start + 120 ms, so 115 ms remain.
    EXPECT_NEAR(MsUntilSlot(pacer, start + Ms(5.0)), 115.0, 0.01);
    // A frame a whole period past its slot starts the schedule again.
    EXPECT_TRUE(RestartSchedule(pacer, start + Ms(150.0)));
    // At start + 150 the slot at 120 is 30 ms past, more than the 20 ms period. The new schedule
    // begins at the current time, so nothing is left to wait.
    EXPECT_NEAR(MsUntilSlot(pacer, start + Ms(150.0)), 0.0, 0.01);

    FramePacer uncapped;
    PlanPacing(uncapped, WithPacing(Pacing::Uncapped), 60);
    EXPECT_FALSE(uncapped.hostPaces);
    EXPECT_EQ(PacingLabel(uncapped), "uncapped");
}

TEST(FrameStallWatch, ATickCountPastTwoToTheThirtySecondIsNoStall)
{
    constexpr int64_t k2To32 = int64_t{1} << 32;
    struct Case {
        const char* what;
        int64_t started;  // -1: no frame in progress
        int64_t now;
        bool stalled;
    };
    // The limit itself is still allowed: from 2^32 - 1 to 2^32 + kFrameStallMs - 1 is exactly
    // kFrameStallMs and no stall, and one millisecond more is.
    const Case cases[] = {
        {"no frame in progress", -1, k2To32 * 3, false},
        {"a frame just started past 2^32", k2To32 + 5, k2To32 + 6, false},
        {"a frame across 2^32", k2To32 - 1, k2To32 + kFrameStallMs - 1, false},
        {"a frame across 2^32 for too long", k2To32 - 1, k2To32 + kFrameStallMs, true},
        {"a frame past 2^33 for too long", 2 * k2To32, 2 * k2To32 + kFrameStallMs + 1, true},
    };
    for (const Case& c : cases) {
        FrameStallWatch watch;
        // Leaving out the call keeps the watch in its initial state, which must not report a stall
        // however large the clock value.
        if (c.started >= 0)
            watch.Started(c.started);
        EXPECT_EQ(watch.Stalled(c.now), c.stalled) << c.what;
    }
}

// The frame loop writes the start while the watchdog's thread reads it. Two
// starts either side of 2^32 differ in both 32-bit halves: a read between
// the halves of a write would see a start 2^32 ms away from either.
TEST(FrameStallWatch, TheWatchdogsThreadNeverSeesHalfAWrite)
{
    constexpr int64_t k2To32 = int64_t{1} << 32;
    FrameStallWatch watch;
    // Set before the thread starts, so the reader meets only the two alternating values from its
    // first look.
    watch.Started(k2To32 - 1);
    std::atomic<bool> done{false};
    std::thread loop([&] {
        for (int i = 0; i < 2000000; ++i)
            watch.Started(i % 2 ? k2To32 : k2To32 - 1);
        done = true;
    });
    int64_t stalls = 0;
    while (!done) {
        // The true age is 1 or 2 ms here, and kFrameStallMs - 2 or - 1 in the next check, never a
        // stall. The high half of 2^32 - 1 joined to the low half of 2^32 would give 0, a frame
        // seemingly over 2^32 ms old.
        stalls += watch.Stalled(k2To32 + 1) ? 1 : 0;
        stalls += watch.Stalled(k2To32 + kFrameStallMs - 2) ? 1 : 0;
    }
    // The thread must be joined before the test returns: it uses locals by reference, and
    // destroying a joinable std::thread ends the program.
    loop.join();
    EXPECT_EQ(stalls, 0);
}
