// What Stop leaves on the device: nothing of the run bound, so that the
// device holds no reference that keeps the run's textures and buffers alive.
// Two runs in one process with the largest A8R8G8B8 cube maps accepted;
// after each Stop the stages and the stream are empty, the memory of the
// maps is given back, and the second run ends where the first did.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <string>

#include "addon/exports.h"
#include "addon/module_state.h"
#include "device_fixture.h"
#include "tests/hostile/generated_cube_maps.h"
#include "tests/hostile/scratch_addon.h"

namespace {

constexpr long long kMiB = 1024 * 1024;

// The commit charge: Wine leaves PrivateUsage 0, PagefileUsage is the same
// figure on Windows.
long long CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PagefileUsage);
}

class StopBindings : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // 32 MiB each with its chain: three of them are 96 MiB of texels in
        // the texture objects alone, more with the driver's copies.
        const std::string map = CubeMapBytes({"A8R8G8B8", 0, 1024, 0});
        for (const char* name : {"env.dds", "diffuse.dds", "specular.dds"})
            addon_.PutTexture(name, map);
        addon_.SetOnlyPreset("large.xml",
                             "<screensaver><cubemap>env.dds</cubemap><diffusecubemap>diffuse.dds"
                             "</diffusecubemap><specularcubemap>specular.dds</specularcubemap>"
                             "</screensaver>");
        addonPath_ = addon_.Path();
        props_.addonPath = addonPath_.c_str();
    }

    void TearDown() override
    {
        Stop();
        DeviceTest::TearDown();
    }

    void Run()
    {
        ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
        callbacks_.Activate();
        ASSERT_NE(gModule.resources.diffuseTexture, nullptr);
        ASSERT_NE(gModule.resources.specularTexture, nullptr);
        for (int i = 0; i < 3; ++i)
            Frame();
        running_ = CommittedBytes();
        Stop();
    }

    void ExpectNothingBound()
    {
        for (DWORD stage : {0u, 1u}) {
            IDirect3DBaseTexture9* texture = nullptr;
            device_->GetTexture(stage, &texture);
            EXPECT_EQ(texture, nullptr) << "stage " << stage;
            if (texture)
                texture->Release();
        }
        IDirect3DVertexBuffer9* buffer = nullptr;
        UINT offset = 1;
        UINT stride = 1;
        device_->GetStreamSource(0, &buffer, &offset, &stride);
        EXPECT_EQ(buffer, nullptr);
        if (buffer)
            buffer->Release();
    }

    // Wine's device frees a released resource on its own thread, once the
    // commands queued before the release are done and a few frames later:
    // drain the queue and present, as a host goes on doing.
    void Settle()
    {
        IDirect3DQuery9* query = nullptr;
        if (device_->CreateQuery(D3DQUERYTYPE_EVENT, &query) == D3D_OK) {
            query->Issue(D3DISSUE_END);
            while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE)
                Sleep(1);
            query->Release();
        }
        for (int i = 0; i < 3; ++i) {
            device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
            device_->Present(nullptr, nullptr, nullptr, nullptr);
        }
        Sleep(200);
    }

    long long running_ = 0;  // committed bytes after the last frame
    ScratchAddon addon_{ProcessUniqueName("stop-bindings")};
    std::string addonPath_;
};

}  // namespace

// Measured here: 293 MiB committed while running; after Stop 165-230 MiB,
// and 261 MiB when Stop left the maps bound (the device kept the two
// blob-pass maps, 64 MiB of texels and the driver's copies of them).
TEST_F(StopBindings, TwoRunsWithLargeTexturesLeaveNothingBoundAndGiveTheMemoryBack)
{
    const ULONG refsBefore = DeviceRefs();
    long long firstRunning = 0;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Run();
        ExpectNothingBound();
        EXPECT_EQ(DeviceRefs(), refsBefore);
        Settle();
        const long long after = CommittedBytes();
        std::printf("committed while running: %lld MiB, after Stop: %lld MiB\n", running_ / kMiB, after / kMiB);
        EXPECT_GT(running_ - after, 64 * kMiB);
        // Nothing piles up from run to run: the second ends below what the
        // first held while it ran (the driver's own caches wander by tens
        // of MiB, so no closer bound).
        if (run == 1)
            firstRunning = running_;
        else
            EXPECT_LT(after, firstRunning);
    }
}
