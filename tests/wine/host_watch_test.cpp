// The live preview: --preset-file shows a file from anywhere as the add-on's
// only preset, and --watch starts the module again when that file changes,
// so that the frames after an edit show it. Bad states of the file while it
// is edited are reported once each and never stop the run.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "host_process.h"

namespace {

// A preset without blobs: the whole picture is its background colour.
std::string FlatPreset(const char* rgb)
{
    return std::string("<screensaver><showcube>false</showcube><numblobs>0</numblobs>"
                       "<globalspeed>0.01</globalspeed><bgtopcolor>") +
           rgb + "</bgtopcolor><bgbottomcolor>" + rgb + "</bgbottomcolor></screensaver>\n";
}

struct HostJob {
    const std::vector<std::string>* args;
    HostResult result;
};

DWORD WINAPI RunHostJob(void* context)
{
    HostJob& job = *static_cast<HostJob*>(context);
    job.result = RunHost(*job.args);
    return 0;
}

// Runs the host on a thread of its own (its supervisor must be the thread
// that starts it) while `during` runs on this one.
HostResult RunHostDuring(const std::vector<std::string>& args, const std::function<void()>& during)
{
    HostJob job{&args, {}};
    HANDLE thread = CreateThread(nullptr, 0, RunHostJob, &job, 0, nullptr);
    if (!thread)
        return job.result;
    during();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return job.result;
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
    const HostResult r = RunHostDuring(
        {"--preset-file", preset, "--watch", "--size", "64x48", "--minutes", "0.1", "--capture", captures,
         "--capture-every", "25"},
        [&] {
            // The first frame is drawn, so the watch has begun.
            ASSERT_TRUE(WaitFor([&] { return FileExists(captures + "/frame-000000.png"); }));
            ASSERT_TRUE(WriteWholeFile(preset, FlatPreset("0 0 200")));
        });
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, 0u) << r.output;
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
    // Each step's state holds long enough for the watch to see it settle.
    const std::vector<std::function<void()>> steps = {
        [&] { DeleteFileA(preset.c_str()); },
        [&] { WriteWholeFile(preset, FlatPreset("0 200 0").substr(0, 60)); },
        [&] {
            DeleteFileA(preset.c_str());
            CreateDirectoryA(preset.c_str(), nullptr);
        },
        [&] {
            RemoveDirectoryA(preset.c_str());
            WriteWholeFile(preset, FlatPreset("0 0 200"));
        },
    };
    const HostResult r = RunHostDuring(
        {"--preset-file", preset, "--watch", "--size", "64x48", "--minutes", "0.12", "--capture", captures,
         "--capture-every", "25"},
        [&] {
            ASSERT_TRUE(WaitFor([&] { return FileExists(captures + "/frame-000000.png"); }));
            for (const auto& step : steps) {
                step();
                Sleep(1000);
            }
        });
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "watch: ").size(), steps.size()) << r.output;
    const std::string report = "glomera-host: watch: ";
    EXPECT_EQ(LinesStartingWith(r.output, report).size(), 3u) << r.output;
    for (const char* problem : {" is missing: ", " ends inside its <screensaver> element", " is a folder: "})
        EXPECT_NE(r.output.find(problem), std::string::npos) << problem << "\n" << r.output;

    const std::vector<std::string> frames = Captures(captures);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(MiddleColour(frames.back()), 0x0000C8u) << frames.back();
}
