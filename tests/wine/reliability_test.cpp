// Long-lived use: many runs in one process and long runs, with nothing left
// behind; and a host that unmasks floating-point traps, which must neither
// trap nor change a single vertex.
#include <gtest/gtest.h>

#include <float.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "addon/exports.h"
#include "addon/module_state.h"
#include "device_fixture.h"
#include "host_process.h"
#include "test_paths.h"
#include "tests/support/allocation_counter.h"

namespace {

// The figures of one "resources: phase=..." line of the host.
struct ResourceFigures {
    long long privateBytes = 0;
    int moduleRefs = -1;
};

long long FieldOf(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + key.size() + 2);
}

// Phase name -> figures, in the order the host printed them.
std::vector<std::pair<std::string, ResourceFigures>> ResourcePhases(const std::string& output)
{
    std::vector<std::pair<std::string, ResourceFigures>> phases;
    for (const std::string& line : LinesStartingWith(output, "resources: phase=")) {
        const size_t begin = line.find('=') + 1;
        const std::string phase = line.substr(begin, line.find(' ', begin) - begin);
        ResourceFigures figures;
        figures.privateBytes = FieldOf(line, "private_bytes");
        figures.moduleRefs = static_cast<int>(FieldOf(line, "module_refs"));
        phases.emplace_back(phase, figures);
    }
    return phases;
}

constexpr long long kMiB = 1024 * 1024;

}  // namespace

// Memory bound: after a warm-up of ten runs (the driver's own caches fill in
// the first ones), the private bytes may wander by allocator noise but not
// grow with the number of runs. A lost field object is 7 MiB a run, a lost
// set of cube textures more than 1 MiB: either breaks the bound in a few runs.
TEST(HostReliability, ManyRunsReleaseEveryObjectAndKeepMemoryFlat)
{
    // Sixty runs take a minute alone and a few beside other tests; the
    // guard is there for a hang, not for the time.
    const HostResult host =
        RunHost({"--runs", "60", "--frames", "2", "--size", "160x120", "--report-resources"}, 480000);
    ASSERT_TRUE(host.finished) << host.output;
    ASSERT_EQ(host.exitCode, 0u) << host.output;
    const auto phases = ResourcePhases(host.output);
    long long warm = -1, highest = 0;
    int runs = 0;
    for (const auto& [phase, figures] : phases) {
        if (phase.rfind("run-", 0) != 0)
            continue;
        ++runs;
        EXPECT_EQ(figures.moduleRefs, 0) << phase << ": device objects still held after Stop";
        if (phase == "run-10")
            warm = figures.privateBytes;
        if (warm >= 0)
            highest = std::max(highest, figures.privateBytes);
    }
    EXPECT_EQ(runs, 60);
    ASSERT_GT(warm, 0);
    EXPECT_LT(highest - warm, 24 * kMiB) << host.output;
    EXPECT_EQ(LinesStartingWith(host.output, "run: index=").size(), 60u);
}

// A soak in small: the live device objects stay what the run made, and
// memory after 3000 frames is what it was after 500. Unpaced, as fast as
// the device draws.
TEST(HostReliability, LongRunHoldsItsObjectsAndMemoryFlat)
{
    const HostResult host =
        RunHost({"--frames", "3000", "--uncapped", "--size", "160x120", "--report-resources", "--report-every", "500"});
    ASSERT_TRUE(host.finished) << host.output;
    ASSERT_EQ(host.exitCode, 0u) << host.output;
    std::map<std::string, ResourceFigures> byPhase;
    for (const auto& [phase, figures] : ResourcePhases(host.output))
        byPhase[phase] = figures;
    ASSERT_TRUE(byPhase.count("frame-500") && byPhase.count("frame-3000")) << host.output;
    EXPECT_GT(byPhase["frame-500"].moduleRefs, 0);
    for (int frame = 1000; frame <= 3000; frame += 500)
        EXPECT_EQ(byPhase["frame-" + std::to_string(frame)].moduleRefs, byPhase["frame-500"].moduleRefs) << frame;
    EXPECT_LT(byPhase["frame-3000"].privateBytes - byPhase["frame-500"].privateBytes, 8 * kMiB) << host.output;
    EXPECT_EQ(byPhase["end"].moduleRefs, 0);
}

namespace {

// Blobs that stay on grid corners of the 32-cell grid (speed 0): +inf, NaN
// (strength 0) and -inf samples in every frame.
const char* const kCornerPreset =
    "<screensaver>\n"
    "  <smoothness>32</smoothness>\n"
    "  <numblobs>4</numblobs>\n"
    "  <blob1>0.5 0.5 0.5 0.3 0 0 0</blob1>\n"
    "  <blob2>0.25 0.5 0.5 0 0 0 0</blob2>\n"
    "  <blob3>0.75 0.5 0.5 -0.1 0 0 0</blob3>\n"
    "  <blob4>0.5 0.25 0.5 0.2 0 0 0</blob4>\n"
    "</screensaver>\n";

class UnmaskedHost : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        MakeDirs(addon_.Path() + "/resources/presets");
        ASSERT_TRUE(WriteWholeFile(addon_.Path() + "/resources/presets/corners.xml", kCornerPreset));
        // The host loads the module from the add-on folder it is given.
        ASSERT_TRUE(CopyFileA((AddonDir() + "/glomera.dll").c_str(), (addon_.Path() + "/glomera.dll").c_str(), FALSE));
    }
    void TearDown() override
    {
        Stop();
        DeviceTest::TearDown();
    }

    // Create and Activate on the corner preset.
    void StartRun()
    {
        props_.addonPath = addon_.Path().c_str();
        ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
        callbacks_.Activate();
    }

    // One frame's mesh, as the stores hold it after RenderFrame.
    std::vector<Vec3> FrameMesh(int& triangles)
    {
        Frame();
        const Blobby& blobby = *gModule.blobby;
        std::vector<Vec3> mesh(blobby.vertices.get(), blobby.vertices.get() + blobby.vertexCount);
        mesh.insert(mesh.end(), blobby.normals.get(), blobby.normals.get() + blobby.vertexCount);
        triangles = blobby.triangleCount;
        return mesh;
    }

    ScratchDir addon_;
};

}  // namespace

TEST_F(UnmaskedHost, BlobCentresOnGridCornersGiveTheMaskedMeshWithoutATrap)
{
    StartRun();
    ASSERT_EQ(gModule.blobby->blobCount, 4);

    int maskedTriangles = 0;
    const std::vector<Vec3> masked = FrameMesh(maskedTriangles);
    ASSERT_GT(maskedTriangles, 0);

    _clearfp();
    unsigned int host = 0;
    _controlfp_s(&host, _MCW_EM & ~(_EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW), _MCW_EM);
    int unmaskedTriangles = 0;
    const std::vector<Vec3> unmasked = FrameMesh(unmaskedTriangles);
    _controlfp_s(&host, _MCW_EM, _MCW_EM);
    _clearfp();

    EXPECT_EQ(unmaskedTriangles, maskedTriangles);
    ASSERT_EQ(unmasked.size(), masked.size());
    EXPECT_EQ(0, std::memcmp(unmasked.data(), masked.data(), masked.size() * sizeof(Vec3)));
}

TEST_F(UnmaskedHost, TheHostWithTrapsUnmaskedRunsTheCornerPresetToTheEnd)
{
    const HostResult host = RunHost({"--addon", addon_.Path(), "--unmask-fp", "--frames", "30", "--size", "160x120"});
    ASSERT_TRUE(host.finished) << host.output;
    EXPECT_EQ(host.exitCode, 0u) << host.output;
    EXPECT_EQ(LinesStartingWith(host.output, "frames: count=30").size(), 1u) << host.output;
    EXPECT_EQ(host.output.find("warning"), std::string::npos) << host.output;
}

// Frames allocate nothing of the module's own: the mesh buffer and stores
// were made once, the matrices are locals.
TEST_F(UnmaskedHost, FramesAllocateNothing)
{
    StartRun();
    gModule.blobby->blobs[0].speed = {2.0f, 4.0f, 0.0f};  // a mesh that changes every frame
    size_t allocations = 0;
    for (int frame = 0; frame < 20; ++frame) {
        device_->BeginScene();
        const size_t before = AllocationCount();
        callbacks_.RenderFrame();
        allocations += AllocationCount() - before;
        device_->EndScene();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(gModule.blobby->vertexCount, 0);
}
