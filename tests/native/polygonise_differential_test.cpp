// Blobby's fast Polygonise against the literal pass, PolygoniseLiteral
// on the same object: the counts and every byte of the stores up to
// vertexCount must agree, whatever the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "iso/blob_field_kernels.h"
#include "iso/blobby.h"
#include "iso/polygonise_internal.h"
#include "tests/support/default_blobs.h"

namespace {

// Runs two polygonising passes over the same scene and compares what they leave behind, bit for
// bit. A test sets up a Blobby and animates it; ExpectBothPassesAgree then poisons the stores,
// runs one pass, copies the result into a Mesh, and does the same for the other pass. The copy is
// needed because both passes write to the object's own stores. The scenes come from a seeded
// generator, the default blobs, the shipped presets and hand-made edge cases. The last test skips
// the meshes and holds the sampling kernels directly against FieldValue.
struct Mesh {
    int vertexCount;
    int triangleCount;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
};

// Fills the stores with a pattern that neither pass writes, so that a pass
// that skipped a store slot cannot pass for one that wrote it.
void Poison(IsoSurface& surface)
{
    std::memset(surface.vertices.get(), 0xA5, kMaxMeshVertices * sizeof(Vec3));
    std::memset(surface.normals.get(), 0x5A, kMaxMeshVertices * sizeof(Vec3));
    // A pass that returned early without setting its counts would leave -7 here, which tells it
    // apart from a pass that found no surface and set 0.
    surface.vertexCount = -7;
    surface.triangleCount = -7;
}

Mesh Capture(const IsoSurface& surface)
{
    // The count may still be -7 or otherwise out of range, so the copied range is clamped to the
    // store: -7 copies nothing. The Mesh keeps the raw count, so SameMesh still sees the bad
    // value.
    const int n = std::max(0, std::min(surface.vertexCount, kMaxMeshVertices));
    return Mesh{surface.vertexCount, surface.triangleCount,
                std::vector<Vec3>(surface.vertices.get(), surface.vertices.get() + n),
                std::vector<Vec3>(surface.normals.get(), surface.normals.get() + n)};
}

std::string Hex(const Vec3& v)
{
    // The %a format writes a float's exact value in hexadecimal, so two values that differ in the
    // last bit also print differently.
    char text[96];
    std::snprintf(text, sizeof text, "(%a, %a, %a)", v.x, v.y, v.z);
    return text;
}

// Prints the whole scene exactly, so that a failing one can be rebuilt by hand. Blobs at or beyond
// blobCount are listed too, because the loop runs to kMaxBlobs.
std::string Describe(const Blobby& b)
{
    char text[160];
    std::snprintf(text, sizeof text, "resolution %d, cellSize %a, threshold %a, blobCount %d, moveScale %a",
                  b.resolution, b.cellSize, b.threshold, b.blobCount, b.moveScale);
    std::string out = text;
    for (int i = 0; i < kMaxBlobs; ++i) {
        const BlobParams& p = b.blobs[i];
        out += "\n  blob " + std::to_string(i) + ": at " + Hex(p.position) + " strength ";
        std::snprintf(text, sizeof text, "%a", p.strength);
        out += text;
        out += " speed " + Hex(p.speed);
    }
    return out;
}

// The first difference between the two meshes, or success.
::testing::AssertionResult SameMesh(const Mesh& literal, const Mesh& fast)
{
    // This comes first because the lengths of the vectors follow from vertexCount: once the counts
    // agree, the loop below can index both meshes by the literal one's size.
    if (literal.vertexCount != fast.vertexCount || literal.triangleCount != fast.triangleCount)
        return ::testing::AssertionFailure()
               << "counts: literal " << literal.vertexCount << " vertices, " << literal.triangleCount
               << " triangles; fast " << fast.vertexCount << " vertices, " << fast.triangleCount << " triangles";
    for (size_t v = 0; v < literal.vertices.size(); ++v) {
        // The bytes are compared, not the floats: with == a NaN would differ from an identical
        // NaN, and -0 would pass for +0.
        if (std::memcmp(&literal.vertices[v], &fast.vertices[v], sizeof(Vec3)) != 0)
            return ::testing::AssertionFailure()
                   << "vertex " << v << ": literal " << Hex(literal.vertices[v]) << ", fast " << Hex(fast.vertices[v]);
        if (std::memcmp(&literal.normals[v], &fast.normals[v], sizeof(Vec3)) != 0)
            return ::testing::AssertionFailure()
                   << "normal " << v << ": literal " << Hex(literal.normals[v]) << ", fast " << Hex(fast.normals[v]);
    }
    return ::testing::AssertionSuccess();
}

// Runs both passes on the object as it stands; returns the literal mesh.
Mesh ExpectBothPassesAgree(Blobby& b)
{
    Poison(b);
    b.PolygoniseLiteral();
    // The literal result has to be copied out before the next Poison overwrites the stores it lies
    // in.
    const Mesh literal = Capture(b);
    Poison(b);
    b.Polygonise();
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. Describe runs
    // only when the comparison fails, as gtest evaluates the streamed text only then.
    EXPECT_TRUE(SameMesh(literal, Capture(b))) << Describe(b);
    return literal;
}

bool HasNonFinite(const Mesh& mesh)
{
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
        for (float f : {mesh.vertices[v].x, mesh.vertices[v].y, mesh.vertices[v].z, mesh.normals[v].x,
                        mesh.normals[v].y, mesh.normals[v].z})
            if (!std::isfinite(f))
                return true;
    return false;
}

// Scenes drawn from a fixed seed; the values lean towards the awkward ones:
// grid corners, exact zeros of both signs, negative strengths and levels.
class SceneGenerator {
public:
    // The standard fixes the output of mt19937 for a given seed, and the helpers below do their
    // own arithmetic instead of using the library's distributions, whose results differ between
    // implementations. A scene number therefore names the same random draws everywhere.
    explicit SceneGenerator(uint32_t seed) : random_(seed) {}

    void Fill(Blobby& b)
    {
        static const int kResolutions[] = {0,  -1, -16, 1,  2,  3,  5,  7,  10, 12, 16,
                                           20, 24, 31,  32, 33, 40, 47, 48, 64, 70};
        const int pick = Below(8);
        // One scene in eight takes any resolution from 0 to 70, the others one from the list. The
        // resolution is set before the blobs because Coordinate reads the resolution and the cell
        // size to find grid planes.
        b.SetResolution(pick == 0 ? Below(71) : kResolutions[Below(std::size(kResolutions))]);
        static const int kCounts[] = {-1, 0, 1, 2, 3, 4, 5, 5, 5, 6, 1000};
        // With 5 listed three times among eleven entries, it comes up in about 3 of 11 scenes. The
        // counts -1 and 1000 check that both passes treat absurd values alike.
        b.blobCount = kCounts[Below(std::size(kCounts))];
        b.moveScale = Pick({0.0f, 0.3f, Uniform(-0.6f, 0.6f)});
        b.threshold = Pick({0.0f, -0.0f, 24.0f, Uniform(-8.0f, -0.01f), Uniform(0.0f, 8.0f), Uniform(8.0f, 80.0f)});
        // Every blob is redrawn, whatever blobCount says, since the tests reuse one object and a
        // blob would otherwise keep values from the scene before.
        for (BlobParams& blob : b.blobs) {
            blob.position = {Coordinate(b), Coordinate(b), Coordinate(b)};
            blob.strength = Pick({0.0f, -0.0f, 0.25f, Uniform(0.0f, 1.0f), Uniform(-1.0f, 0.0f), Uniform(-3.0f, 3.0f)});
            blob.speed = {Speed(), Speed(), Speed()};
        }
        // Zero is listed twice, so about half of the scenes are taken at time 0. Fill only picks
        // the time: the caller must pass time() to Animate before it polygonises.
        time_ = Pick({0.0f, 0.0f, Uniform(0.0f, 10.0f), Uniform(-100.0f, 1000.0f)});
    }

    float time() const { return time_; }

private:
    int Below(size_t n) { return static_cast<int>(random_() % n); }

    float Uniform(float lo, float hi)
    {
        // The quotient is below 1 as a double but can round up to 1 as a float: 4294967295 /
        // 4294967296 becomes 1.0f. The upper bound can therefore be returned.
        return lo + (hi - lo) * static_cast<float>(static_cast<double>(random_()) / 4294967296.0);
    }

    // The whole list is evaluated before one entry is picked, so each Uniform in it uses up a
    // random number even when another entry wins. Adding or removing one shifts all later scenes.
    float Pick(std::initializer_list<float> choices) { return choices.begin()[Below(choices.size())]; }

    // A coordinate exactly on a grid plane, or a rounding away from the next
    // one (a cell's origin plus its size), on the centre, or anywhere in and
    // a little around the unit cube.
    float Coordinate(const Blobby& b)
    {
        // Below divides by its argument, so n must be at least 1 even for the resolutions 0, -1
        // and -16 that Fill can set.
        const int n = std::max(1, std::min(b.resolution, kMaxResolution));
        const float corner = GridCoordinate(Below(n), b.cellSize);
        return Pick({corner, corner + b.cellSize, 0.5f, 0.0f, 1.0f, Uniform(0.0f, 1.0f), Uniform(-0.3f, 1.3f)});
    }

    float Speed() { return Pick({0.0f, -0.0f, Uniform(-5.0f, 5.0f), Uniform(-5.0f, 5.0f)}); }

    std::mt19937 random_;
    float time_ = 0.0f;
};

}  // namespace

TEST(PolygoniseDifferential, GeneratedScenes)
{
    Blobby b;
    SceneGenerator scenes(20240611u);
    for (int scene = 0; scene < 300; ++scene) {
        scenes.Fill(b);
        b.Animate(scenes.time());
        SCOPED_TRACE("scene " + std::to_string(scene) + ", time " + std::to_string(scenes.time()));
        ExpectBothPassesAgree(b);
        // Stops at the first scene that differs, so that the output describes one scene and not
        // hundreds.
        if (HasFailure())
            return;
    }
}

TEST(PolygoniseDifferential, DefaultBlobsOverTime)
{
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    for (int resolution : {24, 32, 48, 64}) {
        b.SetResolution(resolution);
        for (float time : {0.0f, 0.01f, 0.5f, 1.5f, 7.0f, 100.0f, 12345.67f}) {
            SCOPED_TRACE("resolution " + std::to_string(resolution) + ", time " + std::to_string(time));
            b.Animate(time);
            ExpectBothPassesAgree(b);
        }
    }
}

TEST(PolygoniseDifferential, ShippedPresetsOverTime)
{
    ModuleState module;
    module.blobby = MakeDefaultBlobby();
    module.basePath = GLOMERA_SOURCE_DIR;  // its resources/presets holds the shipped presets
    RefreshPresetCatalogue(module);
    // A copy, so that loading a preset cannot change the list while the loop walks it.
    const std::vector<std::string> presets = module.presetSetting.entries;
    // Without this an empty or misplaced catalogue would let the loop below pass without comparing
    // anything.
    ASSERT_GE(presets.size(), 8u);
    for (size_t index = 0; index < presets.size(); ++index) {
        module.presetSetting.current = static_cast<int32_t>(index);
        LoadSelectedPreset(module);
        // Fetched again after each load, so the test does not depend on the module keeping the
        // same Blobby object.
        Blobby& b = *module.blobby;
        for (float time : {0.0f, 0.37f, 3.0f, 61.5f}) {
            SCOPED_TRACE(presets[index] + ", time " + std::to_string(time));
            b.Animate(time);
            ExpectBothPassesAgree(b);
        }
    }
}

// At time 0 the defaults put every blob at (0.5, 0.5, 0.5), a grid corner at
// even resolutions: corner values of +inf and NaN vertex positions.
TEST(PolygoniseDifferential, BlobCentresOnGridCorners)
{
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    b.Animate(0.0f);
    bool sawNonFinite = false;
    // For powers of two the cell size is exact, so a grid corner falls on 0.5 without rounding: at
    // resolution 8, four cells of 0.125.
    for (int resolution : {2, 4, 8, 16, 32}) {
        b.SetResolution(resolution);
        SCOPED_TRACE("resolution " + std::to_string(resolution));
        // The |= always evaluates its right side; with || the remaining resolutions would be
        // skipped after the first hit.
        sawNonFinite |= HasNonFinite(ExpectBothPassesAgree(b));
    }
    EXPECT_TRUE(sawNonFinite) << "no scene reached the infinite corners";

    // One blob of each strength sign, and one of strength 0, each exactly on
    // a corner k / n, with a second one elsewhere so the surface is closed.
    for (float strength : {1.0f, -1.0f, 0.0f, -0.0f}) {
        b.SetResolution(10);
        b.blobCount = 2;
        // Derived from cellSize and not written as 0.3, since a tenth has no exact binary form and
        // the centre is meant to equal a grid coordinate bit for bit.
        const float corner = 3.0f * b.cellSize;
        b.blobs[0] = {{corner, 7.0f * b.cellSize, 5.0f * b.cellSize}, strength, {}};
        b.blobs[1] = {{0.5f, 0.5f, 0.5f}, 0.3f, {}};
        SCOPED_TRACE("strength " + std::to_string(strength));
        ExpectBothPassesAgree(b);
    }
}

TEST(PolygoniseDifferential, StoreOverflow)
{
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    b.SetResolution(70);
    b.threshold = 4.0f;
    b.Animate(7.0f);
    const Mesh literal = ExpectBothPassesAgree(b);
    EXPECT_EQ(literal.vertexCount, kMaxMeshVertices);
    // vertexCount stops at the store's size while triangleCount goes on counting, so this shows
    // that triangles really were dropped.
    EXPECT_GT(literal.triangleCount * 3, kMaxMeshVertices);
}

TEST(PolygoniseDifferential, ResolutionBounds)
{
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    b.Animate(2.0f);
    for (int resolution : {0, -1, -32, std::numeric_limits<int>::min()}) {
        b.SetResolution(resolution);
        // Stale counts that the pass has to reset itself even when there is no cell to visit.
        b.vertexCount = 5;
        b.triangleCount = 5;
        b.Polygonise();
        EXPECT_EQ(b.vertexCount, 0) << resolution;
        EXPECT_EQ(b.triangleCount, 0) << resolution;
    }
    // Above the bound the pass visits kMaxResolution cells of the finer size.
    b.SetResolution(kMaxResolution + 72);
    ExpectBothPassesAgree(b);
}

// The pass uses the widest lanes the machine has; the narrower kernels must
// agree with FieldValue as well, for machines without AVX.
TEST(PolygoniseDifferential, EveryLaneWidthSamplesLikeFieldValue)
{
    // Eight lanes are tried only where the machine supports them, since the instructions would
    // fault elsewhere.
    std::vector<LaneWidth> widths{LaneWidth::kFour};
    if (WidestLaneWidth() == LaneWidth::kEight)
        widths.push_back(LaneWidth::kEight);

    Blobby b;
    SceneGenerator scenes(77u);
    static GridAxis axis;
    static AxisSquares squares;
    std::vector<float> values(kPlaneFloats);
    std::vector<int32_t> inside(kPlaneFloats);
    for (int scene = 0; scene < 40; ++scene) {
        scenes.Fill(b);
        b.Animate(scenes.time());
        const int cells = std::min(b.resolution, kMaxResolution);
        if (cells <= 0)
            continue;
        BuildGridAxis(axis, cells, b.cellSize);
        // Taken after Animate, so that the set holds this scene's moved blobs. The squares need
        // both this set and the axis, so they are built last.
        const BlobSet blobs = ActiveBlobSet(b);
        BuildAxisSquares(squares, blobs, axis);
        const SampledPlane plane{values.data(), inside.data(), PlaneStride(axis)};
        for (LaneWidth width : widths) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", lanes " +
                         (width == LaneWidth::kFour ? "four" : "eight") + "\n" + Describe(b));
            for (int x = 0; x < axis.points; ++x) {
                SampleFieldPlane(width, blobs, squares, x, axis.points, b.threshold, plane);
                for (int y = 0; y < axis.points; ++y)
                    for (int z = 0; z < axis.points; ++z) {
                        const float expected = b.FieldValue(axis.coord[x], axis.coord[y], axis.coord[z]);
                        // A row may be longer than the number of points on the axis, so rows are
                        // stepped by the stride and z runs along the row.
                        const float got = values[y * plane.stride + z];
                        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
                            << "point " << x << "," << y << "," << z << ": " << expected << " vs " << got;
                        // The mask is -1, all bits set, where the threshold is at or above the
                        // value. A value equal to the threshold counts as inside; a NaN compares
                        // false and gives 0.
                        ASSERT_EQ(inside[y * plane.stride + z], b.threshold >= expected ? -1 : 0);
                    }
            }
            for (int p = 0; p < axis.points; ++p) {
                // x climbs the axis while y descends it and z is scaled by 0.37, so most of these
                // points lie off the grid, where the precomputed squares would not help.
                const Vec3 at{axis.coord[p], axis.coord[axis.points - 1 - p], 0.37f * axis.coord[p]};
                const float h = 0.01f;
                // Each component is the value below minus the value above, so it points towards
                // the falling field. The step and the order of the subtraction must match the
                // kernel's for the bytes to agree.
                const Vec3 expected{b.FieldValue(at.x - h, at.y, at.z) - b.FieldValue(at.x + h, at.y, at.z),
                                    b.FieldValue(at.x, at.y - h, at.z) - b.FieldValue(at.x, at.y + h, at.z),
                                    b.FieldValue(at.x, at.y, at.z - h) - b.FieldValue(at.x, at.y, at.z + h)};
                const Vec3 got = FieldDifferences(width, blobs, at);
                ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
                    << "at " << Hex(at) << ": " << Hex(expected) << " vs " << Hex(got);
            }
        }
    }
}
