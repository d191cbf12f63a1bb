// The shipped collection as a user meets it: every preset complete in
// itself, naming cube maps that ship and that the module's check accepts,
// and animating, frame by frame as the module does, a surface that the
// mesh store holds, that stays in the frame and that does not fill it, and
// that opens on the look's own composition; and surface maps that, combined
// as the look combines them, stay below white.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "iso/blobby.h"
#include "iso/turn_angle.h"
#include "presets/blend_styles.h"
#include "presets/catalogue.h"
#include "presets/preset_loader.h"
#include "presets/scene_params.h"
#include "render/dds_cube_check.h"
#include "render/dds_layout.h"
#include "render/frame_time.h"
#include "shipped_presets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(GLOMERA_SOURCE_DIR) / "resources";

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// The shipped add-on's catalogue, a scene and a field object as Create
// builds it (five blobs), and the named preset loaded over the defaults.
struct LoadedPreset {
    explicit LoadedPreset(const std::string& name) : name(name)
    {
        blobby.blobCount = 5;
        SettleBasePathAndListPresets(basePath, names);
    }

    void Load()
    {
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        LoadPreset(PresetTarget{scene, blobby, basePath}, names, static_cast<int32_t>(found - names.begin()));
    }

    std::string name;
    std::string basePath = GLOMERA_SOURCE_DIR;
    std::vector<std::string> names;
    SceneParams scene;
    Blobby blobby;
};

// The world, view and projection of a frame, applied to a field-space
// point: screen x and y in [-1, 1] inside the frame, and the depth in front
// of the eye.
struct FrameCamera {
    FrameCamera(const SceneParams& scene, double time)
    {
        const float yaw = static_cast<float>(TurnAngle(scene.worldRotation.x, time));
        const float pitch = static_cast<float>(TurnAngle(scene.worldRotation.y, time));
        const float roll = static_cast<float>(TurnAngle(scene.worldRotation.z, time));
        cy = std::cos(yaw), sy = std::sin(yaw);
        cp = std::cos(pitch), sp = std::sin(pitch);
        cr = std::cos(roll), sr = std::sin(roll);
        tanHalfFov = std::tan(scene.fov * 0.017453292f / 2.0f);
        aspect = scene.aspectRatio;
    }

    // Row vectors, as D3DX builds the rotation: roll about z, then pitch
    // about x, then yaw about y; the eye at (0, 0, -0.8) looking at the origin.
    void Project(const Vec3& field, float& screenX, float& screenY, float& depth) const
    {
        float x = field.x - 0.5f, y = field.y - 0.5f, z = field.z - 0.5f;
        float t = x * cr - y * sr;
        y = x * sr + y * cr;
        x = t;
        t = y * cp - z * sp;
        z = y * sp + z * cp;
        y = t;
        t = x * cy + z * sy;
        z = -x * sy + z * cy;
        x = t;
        depth = z + 0.8f;
        screenX = x / (depth * tanHalfFov * aspect);
        screenY = y / (depth * tanHalfFov);
    }

    float cy, sy, cp, sp, cr, sr, tanHalfFov, aspect;
};

// What one frame's surface does on screen.
struct FrameFigures {
    float farthest = 0.0f;  // the largest |x| or |y| of a vertex, 1 at the frame's edge; +inf behind the eye
    float cover = 0.0f;     // share of the frame inside the surface's outline
};

FrameFigures MeasureFrame(const IsoSurface& surface, const FrameCamera& camera)
{
    // The outline is filled by the vertices of the front and the back of the
    // surface; cells of 1/32 of the frame's width are coarser than the
    // spacing of the vertices that fill it.
    constexpr int kColumns = 32, kRows = 18;
    bool covered[kRows][kColumns] = {};
    FrameFigures figures;
    for (int i = 0; i < surface.vertexCount; ++i) {
        float x, y, depth;
        camera.Project(surface.vertices[i], x, y, depth);
        const float reach = depth < 0.05f ? HUGE_VALF : std::max(std::fabs(x), std::fabs(y));
        figures.farthest = std::max(figures.farthest, reach);
        if (reach > 1.0f)
            continue;
        const int column = std::min(kColumns - 1, static_cast<int>((x + 1.0f) * 0.5f * kColumns));
        const int row = std::min(kRows - 1, static_cast<int>((y + 1.0f) * 0.5f * kRows));
        covered[row][column] = true;
    }
    int count = 0;
    for (const auto& row : covered)
        count += static_cast<int>(std::count(std::begin(row), std::end(row), true));
    figures.cover = static_cast<float>(count) / (kColumns * kRows);
    return figures;
}

// Where one connected body of the mesh lies on screen.
struct ScreenBox {
    float left = HUGE_VALF, right = -HUGE_VALF, bottom = HUGE_VALF, top = -HUGE_VALF;

    float Area() const { return (right - left) * (top - bottom); }
};

int RootOf(std::vector<int>& parent, int i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// The connected bodies of a mesh, one screen box each. Triangles that share
// a vertex belong to one body; the surface is closed, so a shared point is
// formed bit for bit alike by every triangle that has it.
std::vector<ScreenBox> BodiesOnScreen(const IsoSurface& surface, const FrameCamera& camera)
{
    const int triangles = surface.vertexCount / kVerticesPerTriangle;
    std::vector<int> parent(triangles);
    for (int t = 0; t < triangles; ++t)
        parent[t] = t;
    std::map<std::array<uint32_t, 3>, int> firstTriangleAt;
    for (int i = 0; i < triangles * kVerticesPerTriangle; ++i) {
        std::array<uint32_t, 3> bits;
        std::memcpy(bits.data(), &surface.vertices[i], sizeof bits);
        const auto [found, isNew] = firstTriangleAt.emplace(bits, i / kVerticesPerTriangle);
        if (!isNew)
            parent[RootOf(parent, found->second)] = RootOf(parent, i / kVerticesPerTriangle);
    }
    std::map<int, ScreenBox> bodies;
    for (int i = 0; i < triangles * kVerticesPerTriangle; ++i) {
        float x, y, depth;
        camera.Project(surface.vertices[i], x, y, depth);
        ScreenBox& box = bodies[RootOf(parent, i / kVerticesPerTriangle)];
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
    }
    std::vector<ScreenBox> boxes;
    for (const auto& [root, box] : bodies)
        boxes.push_back(box);
    return boxes;
}

// Two bodies stand side by side when their screen boxes share at most a
// quarter of the smaller one; a body in front of another covers much more.
bool SideBySide(const ScreenBox& a, const ScreenBox& b)
{
    const float width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    if (width <= 0.0f || height <= 0.0f)
        return true;
    return width * height <= 0.25f * std::min(a.Area(), b.Area());
}

TEST(ShippedTextures, AreCompleteCubeMapsThatTheModuleAccepts)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kResources / "textures")) {
        if (entry.path().extension() != ".dds")
            continue;
        const std::vector<uint8_t> bytes = ReadFile(entry.path());
        EXPECT_TRUE(IsCompleteDdsCubeMap(bytes.data(), bytes.size())) << entry.path();
        ++count;
    }
    EXPECT_GE(count, 3);  // at least the three that the defaults name
    for (const char* name : {"cube.dds", "cube_diffuse.dds", "cube_specular.dds"})
        EXPECT_TRUE(fs::is_regular_file(kResources / "textures" / name)) << name;
}

TEST(ShippedTextures, LeaveTheAddOnWithinItsSize)
{
    // The add-on folder is these files and a DLL of about a megabyte. Every
    // sky box has 2048-texel faces with their mips, 16 MiB each in DXT1,
    // which the eight looks need to stay sharp at 1080p: 128 MiB, with about
    // 5 MiB of surface maps and room for a few more of them. Its zip is held
    // to 48 MB by the package test.
    uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kResources))
        if (entry.is_regular_file() &&
            (entry.path().parent_path().filename() == "textures" || entry.path().parent_path().filename() == "presets"))
            bytes += entry.file_size();
    EXPECT_LE(bytes, 136u * 1024u * 1024u);
}

class ShippedPreset : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedPreset, IsCompleteInItselfAndNamesShippedCubeMaps)
{
    LoadedPreset preset(GetParam());
    // Sentinels in the four values that a preset leaves in force for the next.
    preset.scene.globalSpeed = -1.0f;
    preset.scene.bgTopColour = 0x00123456;
    preset.scene.bgBottomColour = 0x00123456;
    preset.blobby.blobCount = -1;
    preset.Load();
    const SceneParams& scene = preset.scene;
    EXPECT_GT(scene.globalSpeed, 0.0f) << "\"globalspeed\" unset";
    EXPECT_NE(scene.bgTopColour, 0x00123456u) << "\"bgtopcolor\" unset";
    EXPECT_NE(scene.bgBottomColour, 0x00123456u) << "\"bgbottomcolor\" unset";
    EXPECT_GE(preset.blobby.blobCount, 1) << "\"numblobs\" unset";
    EXPECT_LE(preset.blobby.blobCount, kMaxBlobs);
    EXPECT_FLOAT_EQ(scene.aspectRatio, 1.78f);

    for (const std::string* path : {&scene.cubeMapPath, &scene.diffuseMapPath, &scene.specularMapPath})
        EXPECT_TRUE(fs::is_regular_file(*path)) << *path;
    if (scene.showCube) {
        // A sky box at 1280 x 720 needs faces of at least 512 texels.
        const std::vector<uint8_t> sky = ReadFile(scene.cubeMapPath);
        ASSERT_GE(sky.size(), kDdsDataOffset);
        EXPECT_GE(Word(sky, kDdsOffsetWidth), 512u) << scene.cubeMapPath;
    }
}

// Level 0 of an A8R8G8B8 cube map file; edge 0 when it is not one.
struct ArgbCube {
    explicit ArgbCube(const std::string& path) : bytes(ReadFile(path))
    {
        if (bytes.size() < kDdsDataOffset || (Word(bytes, kDdsOffsetPixelFormatFlags) & kDdsPixelFourCc) != 0 ||
            Word(bytes, kDdsOffsetBitCount) != 32)
            return;
        const uint32_t side = Word(bytes, kDdsOffsetWidth);
        const uint32_t levels = (Word(bytes, kDdsOffsetFlags) & kDdsFlagMipMapCount)
                                    ? std::max(1u, Word(bytes, kDdsOffsetMipMapCount))
                                    : 1u;
        for (uint32_t level = 0, levelSide = side; level < levels; ++level, levelSide = std::max(1u, levelSide / 2))
            faceBytes += size_t{levelSide} * levelSide * 4;
        if (side > 0 && bytes.size() >= kDdsDataOffset + 6 * faceBytes)
            edge = side;
    }

    // The texel of the face that holds the centre of texel (x, y) of a face
    // of `of` texels, 0xAARRGGBB.
    uint32_t TexelAt(int face, uint32_t x, uint32_t y, uint32_t of) const
    {
        const size_t column = (2 * size_t{x} + 1) * edge / (2 * size_t{of});
        const size_t row = (2 * size_t{y} + 1) * edge / (2 * size_t{of});
        return Word(bytes, kDdsDataOffset + face * faceBytes + (row * edge + column) * 4);
    }

    std::vector<uint8_t> bytes;
    uint32_t edge = 0;
    size_t faceBytes = 0;
};

// One channel of stage 1's result for the blend styles that the shipped
// looks use, before the device saturates it; -1 for the others.
int CombinedChannel(int32_t blendStyle, int diffuse, int specular)
{
    constexpr int32_t kModulate2x = 5, kAdd = 7;  // D3DTOP_MODULATE2X, D3DTOP_ADD
    switch (blendStyle) {
    case kBlendStyleDisable: return diffuse;
    case kModulate2x: return 2 * diffuse * specular / 255;
    case kAdd: return diffuse + specular;
    default: return -1;
    }
}

// Where the two maps reach 255 together, the blobs show flat white or flat
// colour instead of a highlight's shape. Both maps are looked up along the
// same reflection vector, so each texel of the finer map meets the texel
// of the coarser one under its centre.
TEST_P(ShippedPreset, CombinesItsSurfaceMapsBelowWhite)
{
    LoadedPreset preset(GetParam());
    preset.Load();
    const SceneParams& scene = preset.scene;
    const ArgbCube diffuse(scene.diffuseMapPath);
    const ArgbCube specular(scene.specularMapPath);
    ASSERT_NE(diffuse.edge, 0u) << scene.diffuseMapPath << " is not an A8R8G8B8 cube map";
    ASSERT_NE(specular.edge, 0u) << scene.specularMapPath << " is not an A8R8G8B8 cube map";
    ASSERT_NE(CombinedChannel(scene.blendStyle, 0, 0), -1) << "no rule for blend style " << scene.blendStyle;
    const uint32_t edge = std::max(diffuse.edge, specular.edge);
    int peak = 0;
    for (int face = 0; face < 6; ++face)
        for (uint32_t y = 0; y < edge; ++y)
            for (uint32_t x = 0; x < edge; ++x) {
                const uint32_t d = diffuse.TexelAt(face, x, y, edge);
                const uint32_t s = specular.TexelAt(face, x, y, edge);
                for (int shift : {16, 8, 0})
                    peak = std::max(peak, CombinedChannel(scene.blendStyle, d >> shift & 0xFF, s >> shift & 0xFF));
            }
    EXPECT_LT(peak, 255) << scene.diffuseMapPath << " with " << scene.specularMapPath << ", blend style "
                         << scene.blendStyle;
}

// Frame by frame as the module runs the preset for ten minutes at the
// host's 60 Hz: time grows by globalspeed as the module advances it, the
// blobs move, the polygoniser runs.
TEST_P(ShippedPreset, AnimatesASurfaceThatStaysInTheFrameForTenMinutes)
{
    LoadedPreset preset(GetParam());
    preset.Load();
    Blobby& blobby = preset.blobby;
    constexpr int kFrames = 10 * 60 * 60;
    int largestMesh = 0, framesFilled = 0, framesEmpty = 0, farthestFrame = 0;
    double time = 0.0;
    float coverSum = 0.0f, farthest = 0.0f;
    for (int frame = 0; frame < kFrames; ++frame) {
        blobby.Animate(time);
        blobby.Polygonise();
        largestMesh = std::max(largestMesh, blobby.vertexCount);
        const FrameFigures figures = MeasureFrame(blobby, FrameCamera(preset.scene, time));
        if (figures.farthest > farthest)
            farthest = figures.farthest, farthestFrame = frame;
        framesFilled += figures.cover > 0.5f;
        framesEmpty += blobby.vertexCount == 0;
        coverSum += figures.cover;
        time = AdvancedTime(time, preset.scene.globalSpeed);
    }
    std::printf(
        "%-12s largest mesh %5d vertices, mean cover %4.1f%%, farthest vertex %.3f of the way to the edge "
        "(frame %d), over half covered %4.1f%%\n",
        GetParam().c_str(), largestMesh, 100.0f * coverSum / kFrames, farthest, farthestFrame,
        100.0f * framesFilled / kFrames);
    EXPECT_LT(largestMesh, kMaxMeshVertices) << "a full store cuts the surface open";
    EXPECT_EQ(framesEmpty, 0);
    EXPECT_LT(farthest, 1.0f) << "the surface reaches past the frame's edge at frame " << farthestFrame;
    EXPECT_LE(framesFilled, kFrames / 20) << "the blobs fill the frame too long";
}

// A fresh install starts the clock at 0, where every moving coordinate is
// 0.5, so the first frame shows only what the still axes hold apart. It
// must show the look's own composition: more than one body, and two of them
// beside each other on screen rather than one hidden behind the other.
TEST_P(ShippedPreset, OpensOnBodiesSideBySide)
{
    LoadedPreset preset(GetParam());
    preset.Load();
    Blobby& blobby = preset.blobby;
    blobby.Animate(0.0);
    blobby.Polygonise();
    const std::vector<ScreenBox> bodies = BodiesOnScreen(blobby, FrameCamera(preset.scene, 0.0));
    int pairsSideBySide = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            pairsSideBySide += SideBySide(bodies[i], bodies[j]);
    std::printf("%-12s opens on %zu bodies, %d pairs of them side by side\n", GetParam().c_str(), bodies.size(),
                pairsSideBySide);
    EXPECT_GE(bodies.size(), 2u) << "the first frame is one merged body";
    EXPECT_GE(pairsSideBySide, 1) << "the bodies hide behind each other along the view";
}

// The look as it is watched for half an hour at the host's 60 Hz: the blobs
// never fall together into one body, and the motion never comes back to
// where it began.
TEST_P(ShippedPreset, NeitherCollapsesNorRepeatsInHalfAnHour)
{
    LoadedPreset preset(GetParam());
    preset.Load();
    Blobby& blobby = preset.blobby;
    const int count = blobby.ActiveBlobCount();
    ASSERT_GE(count, 2) << "one blob is always one body";
    // All blobs within the radius of the largest one's own surface (where a
    // lone blob's field falls to the threshold) make one round body.
    float radius = 0.0f;
    for (int i = 0; i < count; ++i)
        radius = std::max(radius, std::sqrt(std::max(0.0f, blobby.blobs[i].strength) / blobby.threshold));

    constexpr int kFramesPerMinute = 60 * 60;
    constexpr int kFrames = 30 * kFramesPerMinute;
    constexpr float kRepeatDistance = 0.01f;  // 1 % of the field cube's edge
    Vec3 start[kMaxBlobs] = {};
    int firstCollapse = -1, firstRepeat = -1;
    bool leftTheStart = false;
    double time = 0.0;
    for (int frame = 0; frame < kFrames && (firstCollapse < 0 || firstRepeat < 0); ++frame) {
        blobby.Animate(time);
        time = AdvancedTime(time, preset.scene.globalSpeed);
        float widest = 0.0f, fromStart = 0.0f;
        for (int i = 0; i < count; ++i) {
            const Vec3& p = blobby.blobs[i].position;
            if (frame == 0)
                start[i] = p;
            fromStart = std::max(
                {fromStart, std::fabs(p.x - start[i].x), std::fabs(p.y - start[i].y), std::fabs(p.z - start[i].z)});
            for (int j = 0; j < i; ++j) {
                const Vec3& q = blobby.blobs[j].position;
                const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
                widest = std::max(widest, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
        }
        if (firstCollapse < 0 && widest <= radius)
            firstCollapse = frame;
        leftTheStart = leftTheStart || fromStart > kRepeatDistance;
        if (firstRepeat < 0 && leftTheStart && fromStart <= kRepeatDistance)
            firstRepeat = frame;
    }
    const auto when = [](int frame) {
        char text[32];
        if (frame < 0)
            std::snprintf(text, sizeof text, "never");
        else
            std::snprintf(text, sizeof text, "at %.1f min", frame / static_cast<double>(kFramesPerMinute));
        return std::string(text);
    };
    std::printf("%-12s in %d minutes: collapses %s, repeats %s\n", GetParam().c_str(), kFrames / kFramesPerMinute,
                when(firstCollapse).c_str(), when(firstRepeat).c_str());
    EXPECT_TRUE(firstCollapse < 0 || firstCollapse >= 10 * kFramesPerMinute)
        << "all blobs within " << radius << " of each other at frame " << firstCollapse;
    EXPECT_LT(firstRepeat, 0) << "the positions repeat within 1 % at frame " << firstRepeat;
}

INSTANTIATE_TEST_SUITE_P(Collection, ShippedPreset, ::testing::ValuesIn(ShippedPresetNames()), ShippedPresetTestName);

}  // namespace
