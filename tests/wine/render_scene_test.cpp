// The resources of a run on a real device: what Activate makes, what it
// does with missing and broken texture files, and what Stop gives back.
#include <cstring>
#include <filesystem>

#include "render/dds_layout.h"
#include "render_fixture.h"

namespace {

using RenderScene = RenderTest;

// Stores the value low byte first, as DDS header fields are laid out: 0x40000000 becomes the bytes
// 00 00 00 40. A buffer with fewer than offset + 4 bytes is left unchanged.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    if (bytes.size() >= offset + 4)
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Null handles alone would not show a leak, since a handle can be cleared without a Release. A
// Direct3D resource keeps a reference on its device, so the device's count going back to
// startRefs_ is the second half of the check.
TEST_F(RenderScene, ADefaultRunHoldsEveryResourceAndStopGivesThemAllBack)
{
    StartRun();
    EXPECT_NE(gModule.resources.environmentTexture, nullptr);
    EXPECT_NE(gModule.resources.diffuseTexture, nullptr);
    EXPECT_NE(gModule.resources.specularTexture, nullptr);
    EXPECT_NE(gModule.resources.skyboxBuffer, nullptr);
    ASSERT_NE(gModule.blobby, nullptr);
    EXPECT_NE(gModule.resources.meshBuffer, nullptr);
    Frame();
    Stop();
    EXPECT_EQ(gModule.resources.environmentTexture, nullptr);
    EXPECT_EQ(gModule.resources.diffuseTexture, nullptr);
    EXPECT_EQ(gModule.resources.specularTexture, nullptr);
    EXPECT_EQ(gModule.resources.skyboxBuffer, nullptr);
    EXPECT_EQ(gModule.blobby, nullptr);
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

TEST_F(RenderScene, WithoutAnyTextureFileTheRunStillCompletesAndDraws)
{
    // The files have to go before StartRun, because the textures are read while the run is
    // activated.
    for (const char* name : {"cube.dds", "cube_diffuse.dds", "cube_specular.dds"})
        std::filesystem::remove(TexturePath(name));
    StartRun();
    EXPECT_EQ(gModule.resources.environmentTexture, nullptr);
    EXPECT_EQ(gModule.resources.diffuseTexture, nullptr);
    EXPECT_EQ(gModule.resources.specularTexture, nullptr);
    EXPECT_NE(gModule.resources.skyboxBuffer, nullptr);
    ASSERT_NE(gModule.blobby, nullptr);
    EXPECT_NE(gModule.resources.meshBuffer, nullptr);
    // Taken after StartRun, so the difference is the work of one frame: time moves on by one
    // globalSpeed step even with all three textures absent.
    const double timeBefore = gModule.time;
    Frame();
    EXPECT_GT(gModule.blobby->triangleCount, 0);
    EXPECT_EQ(gModule.time, timeBefore + gModule.scene.globalSpeed);
    // The untextured skybox still covers the frame.
    const Picture picture = ReadBackBuffer();
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_EQ(picture.CountOf(kHostClear), 0u);
    Stop();
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

// The first run fills the handle and the second must not show a leftover of it. Only the diffuse
// map is removed, so the other two prove that one failed load does not stop the rest.
TEST_F(RenderScene, ATextureMissingInTheNextRunLeavesItsHandleEmpty)
{
    StartRun();
    ASSERT_NE(gModule.resources.diffuseTexture, nullptr);
    Frame();
    Stop();
    std::filesystem::remove(TexturePath("cube_diffuse.dds"));
    StartRun();
    EXPECT_EQ(gModule.resources.diffuseTexture, nullptr);
    EXPECT_NE(gModule.resources.environmentTexture, nullptr);
    EXPECT_NE(gModule.resources.specularTexture, nullptr);
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

TEST_F(RenderScene, BrokenTextureFilesLeaveTheirHandleEmptyWithoutACrashOrALeak)
{
    const std::vector<uint8_t> good = ReadTexture("cube.dds");
    // Guarantees at least one byte of texel data after the header, so the cases below can index
    // and shrink the file without running off its start.
    ASSERT_GT(good.size(), kDdsDataOffset);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each one damages the copy it is handed, in place.
        void (*breakFile)(std::vector<uint8_t>& bytes);
    };
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"truncated header", [](std::vector<uint8_t>& b) { b.resize(60); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(kDdsDataOffset); }},
        {"last face cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"a 2-D texture", [](std::vector<uint8_t>& b) { PutWord(b, kDdsOffsetCaps2, 0); }},
        {"five faces",
         [](std::vector<uint8_t>& b) {
             // Clears one of the six face bits while the cube map flag stays set, so the file
             // still claims to be a cube map but an incomplete one.
             PutWord(b, kDdsOffsetCaps2, kDdsCaps2CubeMap | (kDdsCaps2AllFaces & ~0x400u));
         }},
        {"absurd size",
         [](std::vector<uint8_t>& b) {
             // 2^30 by 2^30 texels is 2^60, whose low 32 bits are all zero: a size worked out in
             // 32 bits would come to 0 and seem to fit the file.
             PutWord(b, kDdsOffsetWidth, 0x40000000);
             PutWord(b, kDdsOffsetHeight, 0x40000000);
         }},
        {"absurd mip count", [](std::vector<uint8_t>& b) { PutWord(b, kDdsOffsetMipMapCount, 0x7FFFFFFF); }},
        {"not an image at all", [](std::vector<uint8_t>& b) { b.assign(1000, 0xA5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damage does not add up from one case to the next.
        std::vector<uint8_t> bytes = good;
        c.breakFile(bytes);
        WriteTexture("cube.dds", bytes);
        // Forces the skybox on, so the frame draws the pass that samples the environment map while
        // its handle is empty.
        StartRun([] { gModule.scene.showCube = true; });
        EXPECT_EQ(gModule.resources.environmentTexture, nullptr);
        EXPECT_NE(gModule.resources.diffuseTexture, nullptr);  // the others still load
        Frame();
        Stop();
        // Checked inside the loop, so that a leak is reported under the name of the case that
        // caused it.
        EXPECT_EQ(DeviceRefs(), startRefs_);
    }
}

TEST_F(RenderScene, ADirectoryInPlaceOfATextureFileLeavesItsHandleEmpty)
{
    // The file must go first: create_directory cannot put a directory where a file of that name
    // exists.
    std::filesystem::remove(TexturePath("cube_specular.dds"));
    std::filesystem::create_directory(TexturePath("cube_specular.dds"));
    StartRun();
    EXPECT_EQ(gModule.resources.specularTexture, nullptr);
    EXPECT_NE(gModule.resources.environmentTexture, nullptr);
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

TEST_F(RenderScene, ASecondActivateWithoutStopReplacesTheResourcesWithoutALeak)
{
    StartRun();
    const ULONG runRefs = DeviceRefs();
    // Calls Activate alone, without the Create that StartRun also performs. Had the first set of
    // resources not been released, their references would push the count above runRefs.
    callbacks_.Activate();
    EXPECT_EQ(DeviceRefs(), runRefs);
    EXPECT_NE(gModule.resources.environmentTexture, nullptr);
    EXPECT_NE(gModule.resources.skyboxBuffer, nullptr);
    ASSERT_NE(gModule.blobby, nullptr);
    EXPECT_NE(gModule.resources.meshBuffer, nullptr);
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), startRefs_);
}

TEST_F(RenderScene, TheSkyboxBufferHoldsTheCubeTable)
{
    StartRun();
    ASSERT_NE(gModule.resources.skyboxBuffer, nullptr);
    void* memory = nullptr;
    // 576 bytes are 144 floats, or 24 vertices of six floats: position, then normal.
    ASSERT_EQ(gModule.resources.skyboxBuffer->Lock(0, 576, &memory, D3DLOCK_READONLY), D3D_OK);
    float floats[144];
    std::memcpy(floats, memory, sizeof(floats));
    gModule.resources.skyboxBuffer->Unlock();
    const float first[6] = {-1, 1, -1, 0, 0, 1};
    const float last[6] = {-1, -1, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(floats[i], first[i]) << i;
        // Float 138 is where the last vertex starts, 23 * 6. The first and last vertices pin both
        // ends of the table.
        EXPECT_EQ(floats[138 + i], last[i]) << i;
    }
}

TEST_F(RenderScene, TheBackgroundSpansTheDrawingAreaHalfAPixelUpAndLeft)
{
    props_.width = 64;
    props_.height = 48;
    StartRun([] {
        gModule.scene.bgTopColour = 0xFF102030;
        gModule.scene.bgBottomColour = 0xFF405060;
    });
    // Two right corners, then two left ones, in triangle strip order. Direct3D 9 puts pixel
    // centres at whole coordinates, so the edges lie at -0.5, 64 - 0.5 = 63.5 and 48 - 0.5 = 47.5.
    const BackgroundVertex expected[4] = {
        {63.5f, -0.5f, 0.0f, 1.0f, 0xFF102030},
        {63.5f, 47.5f, 0.0f, 1.0f, 0xFF405060},
        {-0.5f, -0.5f, 0.0f, 1.0f, 0xFF102030},
        {-0.5f, 47.5f, 0.0f, 1.0f, 0xFF405060},
    };
    for (int i = 0; i < 4; ++i) {
        const BackgroundVertex& v = gModule.resources.backgroundVertices[i];
        EXPECT_EQ(v.x, expected[i].x) << i;
        EXPECT_EQ(v.y, expected[i].y) << i;
        EXPECT_EQ(v.z, expected[i].z) << i;
        EXPECT_EQ(v.rhw, expected[i].rhw) << i;
        EXPECT_EQ(v.colour, expected[i].colour) << i;
    }
}

}  // namespace
