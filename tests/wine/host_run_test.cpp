// The host driving the real module on a real device: frames, captures,
// the settings exchange, several runs in one process and the hostile modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host_process.h"

namespace {

// The presets of the built add-on folder, in the order the host's file
// layer delivers them: by name, ignoring ASCII case.
std::vector<std::string> ShippedPresets()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // FindFirstFileA already delivers the first match, so the loop below uses it before asking for
    // the next one. A folder that is missing or holds no .xml file gives INVALID_HANDLE_VALUE and
    // an empty list, which most callers check for before they index it.
    HANDLE search = FindFirstFileA((AddonDir() + "/resources/presets/*.xml").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string file = found.cFileName;
        // Drops the four characters of ".xml", so "Darkroom.xml" becomes "Darkroom", the form in
        // which the host prints a preset's name.
        names.push_back(file.substr(0, file.size() - 4));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The order of a directory search depends on the file system. The tests use a position in this
    // list as the host's preset index, so the sort has to match the host's own.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

const std::string kSmall = "320x240";

}  // namespace

// Frames are numbered from 0, so five frames are 0 to 4 and every second one is 0, 2 and 4. Number
// 5 is checked as well, to catch a run that goes one frame too far.
TEST(HostRun, DrawsFramesAndCapturesEveryNth)
{
    ScratchDir capture;
    const HostResult r =
        RunHost({"--size", kSmall, "--frames", "5", "--capture", capture.Path(), "--capture-every", "2"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    // The space that ends the prefix makes the number match whole: without it, "count=50" would
    // pass too.
    EXPECT_EQ(LinesStartingWith(r.output, "frames: count=5 ").size(), 1u) << r.output;
    for (const char* name : {"frame-000000.png", "frame-000002.png", "frame-000004.png"})
        EXPECT_TRUE(FileExists(capture.Path() + "/" + name)) << name;
    for (const char* name : {"frame-000001.png", "frame-000003.png", "frame-000005.png"})
        EXPECT_FALSE(FileExists(capture.Path() + "/" + name)) << name;
}

TEST(HostRun, ListPresetsPrintsTheSettingAndDoesNotRun)
{
    const HostResult r = RunHost({"--size", kSmall, "--list-presets"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    const std::vector<std::string> shipped = ShippedPresets();
    ASSERT_FALSE(shipped.empty()) << "no presets in " << AddonDir();
    const std::vector<std::string> settings = LinesStartingWith(r.output, "setting: ");
    ASSERT_EQ(settings.size(), 1u) << r.output;
    // The whole line is compared, so the order of its fields matters as well. With three presets
    // in the folder it has to end in "count=3".
    EXPECT_EQ(settings[0], "setting: id=preset label=30000 type=2 current=0 count=" + std::to_string(shipped.size()));
    // Names and order are both compared, which is why ShippedPresets has to sort as the host does.
    EXPECT_EQ(ListedPresets(r.output), shipped);
    EXPECT_TRUE(LinesStartingWith(r.output, "frames: ").empty()) << "listing alone must not draw";
}

TEST(HostRun, NamesThePresetItShowsWhenNoneIsSelected)
{
    const std::vector<std::string> shipped = ShippedPresets();
    ASSERT_FALSE(shipped.empty());
    const HostResult r = RunHost({"--size", kSmall, "--frames", "1"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    // Comparing with a vector of one line checks two things at once: that the line is printed
    // exactly once, and what it says.
    EXPECT_EQ(LinesStartingWith(r.output, "preset: "), std::vector<std::string>{"preset: index=0 name=" + shipped[0]});
    EXPECT_EQ(LinesStartingWith(r.output, "end: "), std::vector<std::string>{"end: reason=frames"});
}

TEST(HostRun, ListPresetsWithFramesAlsoRuns)
{
    const HostResult r = RunHost({"--size", kSmall, "--list-presets", "--frames", "2"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_FALSE(ListedPresets(r.output).empty()) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "frames: count=2 ").size(), 1u) << r.output;
}

// Uses the second preset because the first is shown when none is selected: a host that ignored
// --preset would print index=0 and fail here.
TEST(HostRun, PresetIsSelectedByNameInAnyCaseOrByIndex)
{
    const std::vector<std::string> shipped = ShippedPresets();
    ASSERT_GE(shipped.size(), 2u);
    std::string lower = shipped[1], upper = shipped[1];
    // std::tolower and std::toupper are undefined for negative values other than EOF, and char may
    // be signed, hence the cast to unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each spelling gets a host process of its own, and all four have to end at index 1.
    // SCOPED_TRACE names the spelling in a failure.
    for (const std::string& choice : {shipped[1], lower, upper, std::string("1")}) {
        SCOPED_TRACE(choice);
        const HostResult r = RunHost({"--size", kSmall, "--preset", choice, "--frames", "1"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0u) << r.output;
        EXPECT_EQ(LinesStartingWith(r.output, "preset: "),
                  std::vector<std::string>{"preset: index=1 name=" + shipped[1]});
    }
}

TEST(HostRun, SeveralRunsCycleThePresetsAndLeaveNoDeviceObjects)
{
    const std::vector<std::string> shipped = ShippedPresets();
    const HostResult r = RunHost({"--size", kSmall, "--runs", "3", "--frames", "2", "--report-resources"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    const std::vector<std::string> runs = LinesStartingWith(r.output, "run: ");
    ASSERT_EQ(runs.size(), 3u) << r.output;
    // Run i shows preset i modulo the number of presets: with two presets, the three runs show 0,
    // 1 and 0. The test for an empty list keeps the modulo from dividing by zero.
    for (size_t i = 0; i < runs.size() && !shipped.empty(); ++i)
        EXPECT_EQ(runs[i], "run: index=" + std::to_string(i) + " preset=" + shipped[i % shipped.size()]);

    const std::vector<std::string> reports = LinesStartingWith(r.output, "resources: ");
    // This has to be an ASSERT, since the loop below indexes the five phases by the number of
    // reports.
    ASSERT_EQ(reports.size(), 5u) << r.output;  // start, after each Stop, end
    const char* phases[] = {"phase=start ", "phase=run-0 ", "phase=run-1 ", "phase=run-2 ", "phase=end "};
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_NE(reports[i].find(phases[i]), std::string::npos) << reports[i];
        EXPECT_NE(reports[i].find(" module_refs=0"), std::string::npos) << reports[i];
        EXPECT_EQ(reports[i].find(" private_bytes=0 "), std::string::npos) << reports[i];
    }
    // The frames of all runs are added up in one line: three runs of two frames make 6.
    EXPECT_EQ(LinesStartingWith(r.output, "frames: count=6 ").size(), 1u) << r.output;
}

TEST(HostRun, HostileHostModesDoNotBreakTheModule)
{
    const HostResult r = RunHost({"--size", kSmall, "--frames", "3", "--unmask-fp", "--perturb-state"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "frames: count=3 ").size(), 1u) << r.output;
    // Looks for part of a message in the host's output, so a change to the host's wording has to
    // be made here too.
    EXPECT_EQ(r.output.find("did not restore"), std::string::npos) << r.output;
}

// Each trace line is taken to start with the name of the entry point that was running, followed by
// a space. Two frames are enough to pass through all three names looked for.
TEST(HostRun, TraceLabelsDeviceCallsWithTheModuleEntryPoint)
{
    ScratchDir dir;
    const std::string traceFile = dir.Path() + "/trace.txt";
    const HostResult r = RunHost({"--size", kSmall, "--frames", "2", "--trace", traceFile});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    const std::string trace = ReadWholeFile(traceFile);
    // A trace can be long, so a failure prints its first 2000 characters at most; substr takes
    // what there is when the file is shorter.
    EXPECT_FALSE(LinesStartingWith(trace, "Activate ").empty()) << trace.substr(0, 2000);
    EXPECT_FALSE(LinesStartingWith(trace, "RenderFrame ").empty()) << trace.substr(0, 2000);
    EXPECT_FALSE(LinesStartingWith(trace, "Stop ").empty()) << trace.substr(0, 2000);
    EXPECT_TRUE(LinesStartingWith(trace, "- ").empty()) << "every call comes from a named entry point";
}
