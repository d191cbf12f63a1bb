// One frame on a real device: the mesh it uploads and the state it leaves.
#include <cmath>
#include <cstring>

#include "render_fixture.h"

namespace {

using RenderFrameTest = RenderTest;

// Fails on the first frame with no vertices, so the comparison can't pass on an empty mesh.
TEST_F(RenderFrameTest, TheUploadedMeshIsTheEnginesStoresCentredOnTheOrigin)
{
    StartRun();
    Frame();
    ASSERT_NE(gModule.blobby, nullptr);
    const Blobby& blobby = *gModule.blobby;
    ASSERT_GT(blobby.vertexCount, 0);
    IDirect3DVertexBuffer9* meshBuffer = gModule.resources.meshBuffer;
    ASSERT_NE(meshBuffer, nullptr);
    void* memory = nullptr;
    // Locks just the vertices in use, in bytes. The count checked above matters here, because
    // Direct3D 9 takes a size of 0 as the whole buffer.
    ASSERT_EQ(meshBuffer->Lock(0, blobby.vertexCount * sizeof(MeshVertex), &memory, D3DLOCK_READONLY), D3D_OK);
    std::vector<MeshVertex> uploaded(static_cast<size_t>(blobby.vertexCount));
    std::memcpy(uploaded.data(), memory, uploaded.size() * sizeof(MeshVertex));
    meshBuffer->Unlock();

    int mismatches = 0;
    // Stops after five mismatches, so a wholly wrong upload doesn't flood the log.
    for (int i = 0; i < blobby.vertexCount && mismatches < 5; ++i) {
        const Vec3& p = blobby.vertices[i];
        const Vec3& n = blobby.normals[i];
        const MeshVertex& v = uploaded[i];
        // The floats are compared exactly, with the shift by half a unit redone here. An engine
        // vertex at (0.5, 0.25, 0.75) must arrive at (0, -0.25, 0.25), with u 0.5 and v 0.25 taken
        // from the unshifted position.
        const bool same = v.position.x == p.x - 0.5f && v.position.y == p.y - 0.5f && v.position.z == p.z - 0.5f &&
                          v.normal.x == n.x && v.normal.y == n.y && v.normal.z == n.z && v.colour == 0xFFFFFFFFu &&
                          v.u == p.x && v.v == p.y;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "vertex " << i << " uploaded as (" << v.position.x << ", " << v.position.y << ", "
                          << v.position.z << ") u " << v.u << " v " << v.v << " colour " << std::hex << v.colour;
        }
    }
}

TEST_F(RenderFrameTest, AFrameLeavesCcwCullingDepthOnAndTheMeshStream)
{
    for (bool showCube : {true, false}) {
        SCOPED_TRACE(showCube ? "skybox" : "gradient");
        StartRun();
        gModule.scene.showCube = showCube;
        Frame();
        DWORD value = 0;
        device_->GetRenderState(D3DRS_CULLMODE, &value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
        device_->GetRenderState(D3DRS_ZENABLE, &value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DZB_TRUE));
        DWORD fvf = 0;
        device_->GetFVF(&fvf);
        // Position 0x002, normal 0x010, diffuse colour 0x040 and one texture coordinate set 0x100
        // add up to 0x152. Their sizes, 12 + 12 + 4 + 8 bytes, give the stride of 36 below.
        EXPECT_EQ(fvf, 0x152u);
        IDirect3DVertexBuffer9* stream = nullptr;
        // Starts at a value other than the expected 0, so a call that fills in nothing is noticed.
        UINT offset = 1;
        UINT stride = 0;
        device_->GetStreamSource(0, &stream, &offset, &stride);
        ASSERT_NE(gModule.blobby, nullptr);
        EXPECT_EQ(stream, gModule.resources.meshBuffer);
        EXPECT_EQ(offset, 0u);
        EXPECT_EQ(stride, 36u);
        // GetStreamSource added a reference. It has to go before the device's references are
        // counted below.
        if (stream)
            stream->Release();
        Stop();
        EXPECT_EQ(DeviceRefs(), startRefs_);
    }
}

TEST_F(RenderFrameTest, TimeAdvancesByTheGlobalSpeedEachFrame)
{
    StartRun();
    // 2, 0.25 and their sum are exact in binary, so plain equality holds.
    gModule.time = 2.0f;
    gModule.scene.globalSpeed = 0.25f;
    Frame();
    EXPECT_EQ(gModule.time, 2.25f);
    // A step of zero is a valid one: it holds the clock still and is not replaced by the load
    // default.
    gModule.scene.globalSpeed = 0.0f;
    Frame();
    EXPECT_EQ(gModule.time, 2.25f);
}

// Time carries over for the module's life, so a frame never leaves it
// where it cannot move: a step that is no number steps as "globalspeed" does
// at load, and a time that no longer resolves the step starts over at 0.
TEST_F(RenderFrameTest, AnAbsurdStepOrTimeKeepsTheClockMoving)
{
    StartRun();
    constexpr double kStepAtLoad = kGlobalSpeedAtLoad;
    // 3e38 + 3e38 is beyond a float's range but fits a double, so that clock carries on. At 1e30
    // neighbouring doubles lie far more than 0.5 apart, so the step would vanish and the time
    // restarts at 0.
    const struct {
        double time;
        float step;
        double after;
    } cases[] = {
        {3.0, std::numeric_limits<float>::quiet_NaN(), 3.0 + kStepAtLoad},
        {3.0, std::numeric_limits<float>::infinity(), 3.0 + kStepAtLoad},
        {3.0, -std::numeric_limits<float>::infinity(), 3.0 + kStepAtLoad},
        {3.0e38, 3.0e38f, 3.0e38 + static_cast<double>(3.0e38f)},
        {std::numeric_limits<double>::quiet_NaN(), 0.5f, 0.0},
        {std::numeric_limits<double>::infinity(), 0.5f, 0.0},
        {1.0e30, 0.5f, 0.0},
    };
    for (const auto& c : cases) {
        gModule.time = c.time;
        gModule.scene.globalSpeed = c.step;
        Frame();
        EXPECT_EQ(gModule.time, c.after) << c.time << " + " << c.step;
    }
    // The last case left the time at 0; one more frame shows that the clock moves on from there.
    gModule.scene.globalSpeed = 0.5f;
    Frame();
    EXPECT_EQ(gModule.time, 0.5);
}

TEST_F(RenderFrameTest, AnEmptyMeshDrawsNothingAndBreaksNothing)
{
    StartRun();
    gModule.blobby->blobCount = 0;
    Frame();
    EXPECT_EQ(gModule.blobby->vertexCount, 0);
    EXPECT_EQ(gModule.blobby->triangleCount, 0);
    // This frame begins with the counts already at zero, unlike the one before.
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

}  // namespace
