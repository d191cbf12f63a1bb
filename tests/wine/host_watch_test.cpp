// The live preview: --preset-file shows a file from anywhere as the add-on's
// only preset, and --watch starts the module again when that file changes,
// so that the frames after an edit show it. Bad states of the file while it
// is edited are reported once each and never stop the run.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "host_process.h"

namespace {

// A preset without blobs: the whole picture is its background colour.
std::string FlatPreset(const char* rgb)
{
    return std::string(
               "<screensaver><showcube>false</showcube><numblobs>0</numblobs>"
               "<globalspeed>0.01</globalspeed><bgtopcolor>") +
           rgb + "</bgtopcolor><bgbottomcolor>" + rgb + "</bgbottomcolor></screensaver>\n";
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 60000)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(20);
    }
    return true;
}

// The captures of a directory, by frame number.
std::vector<std::string> Captures(const std::string& dir)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "/frame-*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(dir + "/" + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());  // zero-padded numbers
    return names;
}

// The frame number of a capture's name, ".../frame-000025.png".
long long CaptureNumber(const std::string& png)
{
    const size_t dash = png.rfind('-');
    return dash == std::string::npos ? -1 : std::atoll(png.c_str() + dash + 1);
}

// The frame before which the last "watch: ... before frame N" restart came.
long long LastRestartFrame(const std::string& output)
{
    const std::vector<std::string> notes = LinesStartingWith(output, "watch: ");
    if (notes.empty())
        return -1;
    const size_t at = notes.back().rfind(' ');
    return std::atoll(notes.back().c_str() + at + 1);
}

// A run of the live preview that the test ends with a key once `steps` has
// taken its steps (or given up); the run's own limit is only a guard.
HostResult RunWatchedPreview(const std::string& preset, const std::string& captures,
                             const std::function<void(const std::string& output)>& steps)
{
    HostLaunch launch;
    launch.whileRunning = [&](const std::string& output, DWORD host) {
        steps(output);
        EXPECT_TRUE(PressKeyInHostWindow(host, 60000));
    };
    return RunHost({"--preset-file", preset, "--watch", "--size", "64x48", "--minutes", "2", "--capture", captures,
                    "--capture-every", "25"},
                   launch);
}

// Waits until a frame drawn after the last restart has been captured.
bool WaitForCaptureAfterRestart(const std::string& output, const std::string& captures)
{
    const long long restart = LastRestartFrame(ReadWholeFile(output));
    return restart >= 0 && WaitFor([&] {
               const std::vector<std::string> frames = Captures(captures);
               return !frames.empty() && CaptureNumber(frames.back()) >= restart;
           });
}

class HostWatch : public DeviceTest {
protected:
    // The mean colour of a capture's middle, as 0xRRGGBB rounded per channel.
    uint32_t MiddleColour(const std::string& png)
    {
        D3DXIMAGE_INFO info = {};
        if (D3DXGetImageInfoFromFileA(png.c_str(), &info) != D3D_OK)
            return 0xFFFFFFFF;
        IDirect3DSurface9* surface = nullptr;
        if (device_->CreateOffscreenPlainSurface(info.Width, info.Height, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, &surface,
                                                 nullptr) != D3D_OK)
            return 0xFFFFFFFF;
        uint32_t colour = 0xFFFFFFFF;
        D3DLOCKED_RECT locked;
        if (D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, png.c_str(), nullptr, D3DX_FILTER_NONE, 0, nullptr) ==
                D3D_OK &&
            surface->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            double sum[3] = {};
            int count = 0;
            for (UINT y = info.Height / 3; y < 2 * info.Height / 3; ++y)
                for (UINT x = info.Width / 3; x < 2 * info.Width / 3; ++x, ++count) {
                    const uint32_t p = static_cast<const uint32_t*>(
                        static_cast<const void*>(static_cast<const char*>(locked.pBits) + y * locked.Pitch))[x];
                    sum[0] += (p >> 16) & 255;
                    sum[1] += (p >> 8) & 255;
                    sum[2] += p & 255;
                }
            surface->UnlockRect();
            colour = 0;
            for (double channel : sum)
                colour = colour << 8 | static_cast<uint32_t>(channel / count + 0.5);
        }
        surface->Release();
        return colour;
    }

    ScratchDir scratch;
    std::string preset = scratch.Path() + "/Look.xml";
    std::string captures = scratch.Path() + "/captures";
};

}  // namespace

TEST_F(HostWatch, PresetFileIsTheOnlyEntryOfTheCatalogue)
{
    ASSERT_TRUE(WriteWholeFile(preset, FlatPreset("200 0 0")));
    const HostResult r = RunHost({"--preset-file", preset, "--list-presets"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(ListedPresets(r.output), std::vector<std::string>{"Look"}) << r.output;
}

TEST_F(HostWatch, FramesAfterAnEditShowIt)
{
    ASSERT_TRUE(WriteWholeFile(preset, FlatPreset("200 0 0")));
    MakeDirs(captures);
    const HostResult r = RunWatchedPreview(preset, captures, [&](const std::string& output) {
        // The first frame is drawn, so the watch has begun.
        ASSERT_TRUE(WaitFor([&] { return FileExists(captures + "/frame-000000.png"); }));
        ASSERT_TRUE(WriteWholeFile(preset, FlatPreset("0 0 200")));
        ASSERT_TRUE(WaitForLines(output, "watch: ", 1, 60000)) << ReadWholeFile(output);
        ASSERT_TRUE(WaitForCaptureAfterRestart(output, captures)) << ReadWholeFile(output);
    });
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "end: "), std::vector<std::string>{"end: reason=key"}) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "watch: ").size(), 1u) << r.output;

    const std::vector<std::string> frames = Captures(captures);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(MiddleColour(frames.front()), 0xC80000u) << frames.front();
    EXPECT_EQ(MiddleColour(frames.back()), 0x0000C8u) << frames.back();
}

TEST_F(HostWatch, BrokenStatesWhileEditingAreReportedOnceEachAndTheRunGoesOn)
{
    ASSERT_TRUE(WriteWholeFile(preset, FlatPreset("200 0 0")));
    MakeDirs(captures);
    const std::string report = "glomera-host: watch: ";
    // Each step, and how many of the states so far are broken: the next
    // step waits until the watch has started the module again on this one
    // and, for a broken state, reported it.
    struct Step {
        std::function<void()> edit;
        size_t reportsSoFar;
    };
    const std::vector<Step> steps = {
        {[&] { DeleteFileA(preset.c_str()); }, 1},
        {[&] { WriteWholeFile(preset, FlatPreset("0 200 0").substr(0, 60)); }, 2},
        {[&] {
             DeleteFileA(preset.c_str());
             CreateDirectoryA(preset.c_str(), nullptr);
         },
         3},
        {[&] {
             RemoveDirectoryA(preset.c_str());
             WriteWholeFile(preset, FlatPreset("0 0 200"));
         },
         3},
    };
    const HostResult r = RunWatchedPreview(preset, captures, [&](const std::string& output) {
        ASSERT_TRUE(WaitFor([&] { return FileExists(captures + "/frame-000000.png"); }));
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i].edit();
            ASSERT_TRUE(WaitForLines(output, "watch: ", i + 1, 60000)) << "step " << i << "\n" << ReadWholeFile(output);
            ASSERT_TRUE(WaitForLines(output, report, steps[i].reportsSoFar, 60000)) << "step " << i << "\n"
                                                                                    << ReadWholeFile(output);
        }
        ASSERT_TRUE(WaitForCaptureAfterRestart(output, captures)) << ReadWholeFile(output);
    });
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "end: "), std::vector<std::string>{"end: reason=key"}) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "watch: ").size(), steps.size()) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, report).size(), 3u) << r.output;
    for (const char* problem : {" is missing: ", " ends inside its <screensaver> element", " is a folder: "})
        EXPECT_NE(r.output.find(problem), std::string::npos) << problem << "\n" << r.output;

    const std::vector<std::string> frames = Captures(captures);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(MiddleColour(frames.back()), 0x0000C8u) << frames.back();
}
