// The metaball field and its motion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "iso/blobby.h"
#include "tests/support/allocation_counter.h"

namespace {

// A field with exactly the given blobs active.
struct BlobField : Blobby {
    // Appends at blobCount, so it relies on the base starting at a count of 0. Nothing checks the
    // list's length, which must not exceed kMaxBlobs.
    BlobField(std::initializer_list<BlobParams> active)
    {
        for (const BlobParams& p : active)
            blobs[blobCount++] = p;
    }
};

// Counts the samples that go through the virtual FieldValue.
struct CountedField : BlobField {
    using BlobField::BlobField;
    // The qualified call runs the base formula; an unqualified one would call this override again
    // without end.
    float FieldValue(float x, float y, float z) override
    {
        ++samples;
        return Blobby::FieldValue(x, y, z);
    }
    long samples = 0;
};

}  // namespace

TEST(Blobby, PolygoniseThroughTheBaseIsTheFastPass)
{
    CountedField field{{{0.5f, 0.5f, 0.5f}, 1.0f, {}}};
    // One blob of strength 1 reaches 8 at a distance of sqrt(1/8), about 0.35, so the surface lies
    // inside the unit cube around the centre.
    field.threshold = 8.0f;
    field.SetResolution(8);
    IsoSurface& surface = field;
    surface.Polygonise();
    const int fastVertices = field.vertexCount;
    EXPECT_GT(fastVertices, 0);
    EXPECT_EQ(field.samples, 0);  // the fast pass samples the blobs directly
    surface.PolygoniseLiteral();
    EXPECT_GT(field.samples, 0);
    EXPECT_EQ(field.vertexCount, fastVertices);
}

// Each blob adds its strength divided by the squared distance. At distance 0.5 that is 1 / 0.25 =
// 4; two blobs at distance 0.25 give 16 + 16 = 32. These values are exact in binary, so plain
// equality holds. On the centre itself the division by zero is kept: infinity with the strength's
// sign, or NaN for strength 0.
TEST(Blobby, FieldExamples)
{
    BlobField one{{{0.5f, 0.5f, 0.5f}, 1.0f, {}}};
    EXPECT_EQ(one.FieldValue(0.5f, 0.5f, 1.0f), 4.0f);
    EXPECT_EQ(one.FieldValue(0.5f, 0.5f, 0.5f), std::numeric_limits<float>::infinity());

    BlobField two{{{0.25f, 0.5f, 0.5f}, 1.0f, {}}, {{0.75f, 0.5f, 0.5f}, 1.0f, {}}};
    EXPECT_EQ(two.FieldValue(0.5f, 0.5f, 0.5f), 32.0f);

    BlobField zero{{{0.5f, 0.5f, 0.5f}, 0.0f, {}}};
    EXPECT_TRUE(std::isnan(zero.FieldValue(0.5f, 0.5f, 0.5f)));
    BlobField negative{{{0.5f, 0.5f, 0.5f}, -1.0f, {}}};
    EXPECT_EQ(negative.FieldValue(0.5f, 0.5f, 0.5f), -std::numeric_limits<float>::infinity());
}

TEST(Blobby, OnlyActiveSlotsCount)
{
    BlobField b{{{0.5f, 0.5f, 0.5f}, 1.0f, {}}};
    const float alone = b.FieldValue(0.1f, 0.2f, 0.3f);
    // The unused slots sit exactly on the sampled point with a huge strength, so reading even one
    // would turn the sum infinite.
    for (int i = 1; i < kMaxBlobs; ++i)
        b.blobs[i] = {{0.1f, 0.2f, 0.3f}, 1000.0f, {1, 1, 1}};
    EXPECT_EQ(b.FieldValue(0.1f, 0.2f, 0.3f), alone);

    for (int count : {0, -3}) {
        b.blobCount = count;
        EXPECT_EQ(b.FieldValue(0.1f, 0.2f, 0.3f), 0.0f) << count;
    }
}

TEST(Blobby, CountAboveFiveUsesTheFiveSlots)
{
    Blobby b;
    for (int i = 0; i < kMaxBlobs; ++i)
        b.blobs[i] = {{0.1f * static_cast<float>(i), 0.5f, 0.5f}, 1.0f, {1, 2, 3}};
    b.blobCount = 5;
    const float five = b.FieldValue(0.9f, 0.1f, 0.2f);
    // The count is a plain field that callers can set to anything, so the reader has to limit it
    // to the slots that exist.
    b.blobCount = 1000;
    EXPECT_EQ(b.FieldValue(0.9f, 0.1f, 0.2f), five);
    b.moveScale = 0.3f;
    b.Animate(1.0f);  // must not touch memory past the slots (ASan build)
}

TEST(Blobby, EmptyFieldGivesEmptyMesh)
{
    Blobby b;
    b.blobCount = 0;
    // With no blobs the field is 0 everywhere, below the threshold, so no cell crosses the level.
    b.threshold = 24.0f;
    b.SetResolution(8);
    b.Polygonise();
    EXPECT_EQ(b.vertexCount, 0);
}

TEST(Blobby, AnimateSwingsMovingCoordinatesAboutTheCentre)
{
    BlobField b{{{0.1f, 0.2f, 0.3f}, 1.0f, {2.0f, 4.0f, 0.0f}}, {{0.1f, 0.2f, 0.3f}, 1.0f, {-0.0f, 1.0f, 0.0f}}};
    b.moveScale = 0.3f;

    b.Animate(0.0f);
    EXPECT_EQ(b.blobs[0].position.x, 0.5f);
    EXPECT_EQ(b.blobs[0].position.y, 0.5f);
    EXPECT_EQ(b.blobs[0].position.z, 0.3f);
    EXPECT_EQ(b.blobs[1].position.x, 0.1f);  // speed -0 holds the axis still

    b.Animate(1.0f);
    // The expected value repeats the arithmetic step by step: a float sine, then product and sum
    // in double, rounded to float once at the end. Another order could differ in the last bit and
    // fail the exact comparison. In numbers, 0.909 * 0.3 + 0.5 is about 0.773.
    EXPECT_EQ(b.blobs[0].position.x, static_cast<float>(static_cast<double>(std::sin(2.0f)) * 0.3f + 0.5));
    EXPECT_NEAR(b.blobs[0].position.x, 0.77f, 0.005f);
    EXPECT_NEAR(b.blobs[0].position.y, 0.27f, 0.005f);
    EXPECT_EQ(b.blobs[0].position.z, 0.3f);

    // Positions follow from the time alone and do not build on the previous position, so a second
    // call with the same time must leave every byte as it was.
    const BlobParams before = b.blobs[0];
    b.Animate(1.0f);
    EXPECT_EQ(0, std::memcmp(&before, &b.blobs[0], sizeof before));
}

TEST(Blobby, DefaultBlobsAtTimeZeroSitOnAGridCorner)
{
    // All five blobs at (0.5, 0.5, 0.5), a corner of the 32-cell grid: the
    // pass meets +inf there and must still produce a closed mesh.
    Blobby b;
    b.blobCount = 5;
    const float strengths[5] = {0.25f, 0.51f, 0.1f, 0.25f, 0.15f};
    for (int i = 0; i < 5; ++i)
        b.blobs[i] = {{0.5f, 0.5f, 0.5f}, strengths[i], {1, 1, 1}};
    b.threshold = 24.0f;
    b.SetResolution(32);
    b.Polygonise();
    EXPECT_GT(b.vertexCount, 0);
    // Vertices are not shared between triangles; each triangle brings its own three.
    EXPECT_EQ(b.vertexCount, 3 * b.triangleCount);
}

TEST(Blobby, AFrameOfAnimationAndBothPassesAllocateNothing)
{
    Blobby b;
    b.blobCount = 5;
    b.moveScale = 0.3f;
    b.threshold = 24.0f;
    const float strengths[5] = {0.25f, 0.51f, 0.1f, 0.25f, 0.15f};
    for (int i = 0; i < 5; ++i)
        b.blobs[i] = {{0.5f, 0.5f, 0.5f}, strengths[i], {1.0f + static_cast<float>(i), 2.0f, -1.0f}};
    for (int resolution : {24, 48, kMaxResolution}) {
        // The resolution is set before the count is taken, so whatever memory SetResolution needs
        // is left out of the comparison.
        b.SetResolution(resolution);
        const size_t before = AllocationCount();
        b.Animate(1.25f);
        b.Polygonise();
        b.PolygoniseLiteral();
        EXPECT_EQ(AllocationCount(), before) << resolution;
        EXPECT_GT(b.vertexCount, 0);
    }
}
