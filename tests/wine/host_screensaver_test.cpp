// The host as a screensaver: paced frames, the figures it prints, the --fps
// overlay, multisampling, and the mouse ending a full-screen run.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "host_process.h"

namespace {

const std::string kSmall = "320x240";

// The one "frames: " line of a run.
std::string FramesLine(const HostResult& r)
{
    // No line and several lines both give an empty string. Field then returns NaN, so a caller
    // that doesn't check for the empty line still fails in its comparisons.
    const std::vector<std::string> lines = LinesStartingWith(r.output, "frames: ");
    return lines.size() == 1 ? lines[0] : std::string();
}

// The number after " key=" in `line`; NaN when it is not there.
double Field(const std::string& line, const std::string& key)
{
    // The space before the key and the "=" after it make it match whole: "fps" is not found inside
    // "wall_fps=".
    const size_t at = line.find(" " + key + "=");
    // The 2 steps over the space and the "=": in " fps=29.8" the number starts 5 characters after
    // the match. Every ordered comparison with NaN is false, so a missing field fails the
    // EXPECT_GE, EXPECT_LE and the like that use it.
    return at == std::string::npos ? std::nan("") : std::atof(line.c_str() + at + key.size() + 2);
}

std::string TextField(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size() + 2;
    // The value runs to the next space. For the last field of a line find returns npos, and the
    // length is still larger than what is left, so substr takes the rest.
    return line.substr(start, line.find(' ', start) - start);
}

}  // namespace

// Each case is a separate run of 60 frames, judged only by the figures in its "frames: " line and
// not by a clock in this process.
TEST(HostPacing, LimitPacesFramesAndTheFiguresSaySo)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* pacing;  // the label, or its prefix when it ends in ':'
        double minFps, maxFps;
        bool decidedAtStart;  // else the first presents decide, and are left out with the warm-up
    };
    // Host time, from the host's own figures: at 30 per second, 60 frames
    // take about two seconds; the display's own rate here is 60.
    const Case cases[] = {
        {"a limit of 30", {"--fps-limit", "30", "--frames", "60"}, "limit:30", 26.0, 30.5, true},
        {"the display's rate, which Xvfb leaves to the host", {"--frames", "60"}, "host:", 30.0, 61.0, false},
        {"uncapped", {"--uncapped", "--frames", "60"}, "uncapped", 0.0, 1e9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--size", kSmall};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HostResult r = RunHost(args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0u) << r.output;
        const std::string line = FramesLine(r);
        ASSERT_FALSE(line.empty()) << r.output;
        const std::string pacing = TextField(line, "pacing");
        const std::string wanted = c.pacing;
        // back() needs a non-empty label, which each case has. A label ending in ':' is only a
        // prefix, so "host:60" passes for "host:"; "display" passes too, for a machine where the
        // display does the pacing.
        if (wanted.back() == ':')
            EXPECT_TRUE(pacing == "display" || pacing.compare(0, wanted.size(), wanted) == 0) << line;
        else
            EXPECT_EQ(pacing, wanted) << line;
        // When the pacing is known from the start, exactly 10 frames are left out as warm-up. When
        // the first presents decide it, they are left out as well, which makes it more than 10 but
        // at most 20.
        if (c.decidedAtStart) {
            EXPECT_EQ(Field(line, "warmup"), 10.0) << line;
        } else {
            EXPECT_GT(Field(line, "warmup"), 10.0) << line;
            EXPECT_LE(Field(line, "warmup"), 20.0) << line;
        }
        // The band for the limit of 30 is uneven: a busy machine may fall to 26, but more than
        // 30.5 would mean the limit doesn't hold. The uncapped case accepts any rate from 0 up to
        // 1e9.
        const double fps = Field(line, "fps");
        EXPECT_GE(fps, c.minFps) << line;
        EXPECT_LE(fps, c.maxFps) << line;
        EXPECT_LE(Field(line, "frame_median_ms"), Field(line, "frame_p99_ms")) << line;
        // The 0.01 ms of slack lets the printed p99 stand slightly above the printed worst.
        EXPECT_LE(Field(line, "frame_p99_ms"), Field(line, "frame_worst_ms") + 0.01) << line;
    }
}

// Without --capture-every each of the 30 frames is saved, hence the count of 30. The expected
// median is 1000 / 30 = 33.3 ms.
TEST(HostPacing, CaptureTimeIsCountedApart)
{
    ScratchDir capture;
    const HostResult r =
        RunHost({"--size", kSmall, "--fps-limit", "30", "--frames", "30", "--capture", capture.Path()});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    const std::string frames = FramesLine(r);
    const std::vector<std::string> captures = LinesStartingWith(r.output, "captures: ");
    ASSERT_EQ(captures.size(), 1u) << r.output;
    EXPECT_EQ(Field(captures[0], "count"), 30.0) << captures[0];
    // Saving a PNG takes longer than a frame's slot here; the frames keep
    // their spacing all the same, and the wall rate shows the difference.
    EXPECT_NEAR(Field(frames, "frame_median_ms"), 33.3, 2.0) << frames;
    EXPECT_LT(Field(captures[0], "wall_fps"), Field(frames, "fps")) << r.output;
}

TEST(HostOverlay, TheModuleSeesTheSameCallsWithAndWithoutIt)
{
    ScratchDir dir;
    std::string traces[2];
    // The two runs differ only in the last argument: the first takes --ignore-mouse in the place
    // where the second has --fps. Anything else that differed could change the trace.
    const char* overlay[2] = {"--ignore-mouse", "--fps"};
    for (int i = 0; i < 2; ++i) {
        const std::string file = dir.Path() + "/trace-" + std::to_string(i) + ".txt";
        const HostResult r = RunHost({"--size", kSmall, "--frames", "4", "--uncapped", "--trace", file, overlay[i]});
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0u) << r.output;
        traces[i] = ReadWholeFile(file);
    }
    // Two empty traces would be equal as well, so the first has to show that the module drew.
    ASSERT_FALSE(LinesStartingWith(traces[0], "RenderFrame ").empty());
    // Compares inside EXPECT_TRUE, as EXPECT_EQ would print both traces in full when they differ.
    EXPECT_TRUE(traces[0] == traces[1]) << "the traces differ with --fps";
}

// Captures read back through D3DX.
class HostOverlayPicture : public DeviceTest {
protected:
    // Rows are stored one after another without padding, so pixel (x, y) is pixels[y * width + x].
    // A width of 0 means that the picture was not loaded.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // X8R8G8B8
    };

    // Returns an empty Picture on any failure, so callers have to check the width before they use
    // the pixels.
    Picture Load(const std::string& path)
    {
        Picture picture;
        D3DXIMAGE_INFO info = {};
        if (FAILED(D3DXGetImageInfoFromFileA(path.c_str(), &info)))
            return picture;
        IDirect3DSurface9* surface = nullptr;
        // The surface has the size of the file, so that D3DX_FILTER_NONE below copies the pixels
        // without scaling, and it lies in system memory, where it can be locked for reading.
        if (FAILED(device_->CreateOffscreenPlainSurface(info.Width, info.Height, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                        &surface, nullptr)))
            return picture;
        D3DLOCKED_RECT locked;
        if (SUCCEEDED(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, path.c_str(), nullptr, D3DX_FILTER_NONE, 0,
                                               nullptr)) &&
            SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            // The size is set only once the load and the lock have both succeeded, so a failure
            // leaves the width at 0.
            picture.width = info.Width;
            picture.height = info.Height;
            for (UINT y = 0; y < info.Height; ++y) {
                // Pitch counts bytes and can be larger than width * 4, so the row's address is
                // worked out in bytes before the cast.
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const char*>(locked.pBits) + y * locked.Pitch);
                picture.pixels.insert(picture.pixels.end(), row, row + info.Width);
            }
            surface->UnlockRect();
        }
        surface->Release();
        return picture;
    }

    // The mean difference of the colour channels of two pictures over a
    // rectangle, in levels of 255.
    static double MeanDifference(const Picture& a, const Picture& b, RECT area)
    {
        // The rectangle has to lie inside both pictures, as the indices are not checked; right and
        // bottom are exclusive. An empty rectangle gives 0.
        double sum = 0.0;
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const uint32_t p = a.pixels[y * a.width + x], q = b.pixels[y * b.width + x];
                // Blue, green and red in turn; the unused top byte is left out. The channels
                // become int before the subtraction, since an unsigned difference would wrap. A
                // pixel of 0x00FF0000 against black adds 255 over three channels, a mean of 85.
                for (int shift : {0, 8, 16})
                    sum += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
                count += 3;
            }
        return count ? sum / count : 0.0;
    }
};

// Frames 0 to 20 with every 20th captured give numbers 0 and 20, and the later one is compared.
// The two pictures come from separate runs, so this relies on frame 20 being the same in both
// apart from the overlay.
TEST_F(HostOverlayPicture, TextIsInTheTopLeftCornerAndNowhereElse)
{
    ScratchDir dir;
    Picture pictures[2];
    for (int i = 0; i < 2; ++i) {
        const std::string capture = dir.Path() + "/capture-" + std::to_string(i);
        std::vector<std::string> args = {"--size",    "640x360", "--frames",        "21", "--uncapped",
                                         "--capture", capture,   "--capture-every", "20"};
        if (i == 1)
            args.push_back("--fps");
        const HostResult r = RunHost(args);
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0u) << r.output;
        pictures[i] = Load(capture + "/frame-000020.png");
        // Stops before MeanDifference reads pixels of a picture that did not load.
        ASSERT_EQ(pictures[i].width, 640) << capture;
    }
    EXPECT_GT(MeanDifference(pictures[0], pictures[1], RECT{8, 8, 120, 60}), 10.0) << "no text in the corner";
    // Given as left, top, right, bottom. The top strip starts only at x = 400, which leaves the
    // text room to be wider than the corner measured above.
    const RECT elsewhere[] = {{400, 0, 640, 60}, {0, 200, 320, 360}, {320, 120, 640, 360}};
    for (const RECT& area : elsewhere)
        EXPECT_LT(MeanDifference(pictures[0], pictures[1], area), 0.5)
            << "the overlay changed the frame at " << area.left << "," << area.top;
}

TEST_F(HostOverlayPicture, MultisampledFramesAreResolvedForCaptures)
{
    ScratchDir dir;
    const HostResult r = RunHost({"--size", kSmall, "--frames", "1", "--msaa", "4", "--capture", dir.Path()});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0u) << r.output;
    const Picture picture = Load(dir.Path() + "/frame-000000.png");
    ASSERT_EQ(picture.width, 320);
    // The largest sum of red, green and blue in any pixel, 765 at most. A grey of 34 in each
    // channel gives 102 and is just enough to pass.
    uint32_t brightest = 0;
    for (uint32_t p : picture.pixels)
        brightest = std::max(brightest, ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
    EXPECT_GT(brightest, 100u) << "the capture is black";
}

namespace {

// Moves the cursor to (x, y) of the screen as input from the user.
void MoveCursorTo(int x, int y)
{
    // Absolute mouse input runs from 0 to 65535 across the screen, so the last pixel, width - 1,
    // maps to 65535. On a screen 1024 wide, x = 512 becomes 512 * 65535 / 1023 = 32799.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(x * 65535LL / (width - 1));
    input.mi.dy = static_cast<LONG>(y * 65535LL / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // SendInput only queues the move, so the cursor may not be there yet on return. Use
    // CursorArrived where the next step depends on it.
    SendInput(1, &input, sizeof input);
}

// Has to match the host's line word for word, since the cases below wait for it.
constexpr const char* kArmed = "input: the mouse ends the run from now on";
constexpr DWORD kHostMouseGraceMs = 1000;  // the host's default grace period, docs/host.md

// Waits until this process sees the cursor at (x, y), the move having gone
// through Wine and the X server.
bool CursorArrived(int x, int y)
{
    // 500 tries with 10 ms between them: gives up after about five seconds.
    for (int i = 0; i < 500; ++i) {
        POINT now;
        if (GetCursorPos(&now) && now.x == x && now.y == y)
            return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

TEST(HostMouse, MovementEndsAFullScreenRunAfterTheGracePeriodAndJitterDoesNot)
{
    // What the mouse does during a run. The switch below turns each value into moves, timed by
    // what the host has printed so far.
    enum class Motion { AfterGrace, JitterAfterGrace, DuringGraceOnly, AfterGraceInAWindow };
    struct Case {
        const char* what;
        Motion motion;
        std::vector<std::string> mode;
        const char* end;
    };
    const Case cases[] = {
        {"a move after the grace period", Motion::AfterGrace, {"--fullscreen"}, "end: reason=mouse"},
        {"jitter of a pixel or two", Motion::JitterAfterGrace, {"--fullscreen"}, "end: reason=frames"},
        // A long grace period, so that the move has gone through before it
        // ends even on a busy machine.
        {"a move during the grace period alone",
         Motion::DuringGraceOnly,
         {"--fullscreen", "--mouse-grace", "2.5"},
         "end: reason=frames"},
        {"a move in a window", Motion::AfterGraceInAWindow, {"--window"}, "end: reason=frames"},
        {"a move in a window that asks for it",
         Motion::AfterGrace,
         {"--window", "--end-on-mouse"},
         "end: reason=mouse"},
    };
    const int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
    // Starts as the middle of the screen, so the move back at the end has a valid target even if
    // GetCursorPos fails.
    POINT before = {cx, cy};
    GetCursorPos(&before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the middle, where the last case may have left the cursor
        // elsewhere: a move still on its way when the run arms would end it.
        MoveCursorTo(cx, cy);
        ASSERT_TRUE(CursorArrived(cx, cy));
        // At 60 frames a second, four seconds: long past the grace period,
        // short enough for a test.
        std::vector<std::string> args = {"--size",      kSmall,
                                         "--fps-limit", "60",
                                         "--frames",    c.end == std::string("end: reason=mouse") ? "100000" : "240"};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        HostLaunch launch;
        // Cases that expect the mouse to end the run ask for 100000 frames, about 28 minutes at 60
        // per second. That is far beyond this guard of two minutes, so the frame limit can't end
        // them first.
        launch.guardMs = 120000;
        // `output` is the path of the file that receives the host's output, read again while the
        // host is still writing it.
        launch.whileRunning = [&](const std::string& output, DWORD) {
            switch (c.motion) {
            case Motion::AfterGrace:
                if (WaitForOutput(output, kArmed, 60000))
                    MoveCursorTo(cx + 40, cy + 30);
                break;
            case Motion::JitterAfterGrace:
                if (!WaitForOutput(output, kArmed, 60000))
                    break;
                // Up to 60 moves 20 ms apart, a little over a second, ending early once the host
                // has printed its end line.
                for (int i = 0; i < 60 && ReadWholeFile(output).find("end: ") == std::string::npos; ++i) {
                    // x steps through -1, 0 and 1 around the middle, while y changes between -1
                    // and 1 after every three moves: i = 0 gives (-1, -1) and i = 4 gives (0, 1).
                    // No two positions are more than two pixels apart on either axis.
                    MoveCursorTo(cx + (i % 3) - 1, cy + ((i / 3) % 2) * 2 - 1);
                    Sleep(20);
                }
                break;
            case Motion::DuringGraceOnly:
                if (WaitForOutput(output, "preset: ", 60000)) {
                    MoveCursorTo(cx + 200, cy + 100);
                    // The order matters: first the move has to arrive, then the output is read. If
                    // the armed line is still absent at that point, the move fell within the grace
                    // period.
                    EXPECT_TRUE(CursorArrived(cx + 200, cy + 100));
                    EXPECT_EQ(ReadWholeFile(output).find(kArmed), std::string::npos)
                        << "the move came after the grace period";
                }
                break;
            case Motion::AfterGraceInAWindow:
                if (WaitForOutput(output, "preset: ", 60000)) {
                    // Waits for a time and not for kArmed. Twice the default grace period is two
                    // seconds, and the run's 240 frames last about four, so the move falls in the
                    // middle of the run.
                    Sleep(2 * kHostMouseGraceMs);
                    MoveCursorTo(cx + 40, cy + 30);
                }
                break;
            }
        };
        const HostResult r = RunHost(args, launch);
        ASSERT_TRUE(r.finished) << r.output;
        EXPECT_EQ(r.exitCode, 0u) << r.output;
        // Exactly one end line is expected, with the reason of the case, so a run that ended for
        // another reason fails even with exit code 0.
        EXPECT_EQ(LinesStartingWith(r.output, "end: "), std::vector<std::string>{c.end}) << r.output;
    }
    MoveCursorTo(before.x, before.y);
}
