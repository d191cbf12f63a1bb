// The stated properties of the two case tables.
#include <gtest/gtest.h>

#include "iso/case_tables.h"
#include "iso/iso_surface.h"

namespace {

// Reads the first entry of each group of three until it meets -1. Row 3 has entries at 0 and 3 and
// -1 at 6, so it gives 2. The bound of 5 keeps a full row from being read past its fifth triangle.
int TriangleCount(int row)
{
    int n = 0;
    while (n < 5 && kTriangleTable[row][3 * n] != -1)
        ++n;
    return n;
}

// Bit n of the case number is set when corner n is inside, so case 1 has only corner 0 inside.
bool Inside(int cubeIndex, int corner)
{
    return (cubeIndex >> corner) & 1;
}

}  // namespace

TEST(CaseTables, EdgeFlagsMarkTheEdgesThatCrossTheLevel)
{
    for (int i = 0; i < 256; ++i) {
        int expected = 0;
        for (int e = 0; e < 12; ++e)
            if (Inside(i, kEdgeCorners[e][0]) != Inside(i, kEdgeCorners[e][1]))
                expected |= 1 << e;
        EXPECT_EQ(kEdgeFlags[i], expected) << "case " << i;
        // 255 - i flips all eight bits. Inside and outside swap at every corner, and the same
        // edges still cross.
        EXPECT_EQ(kEdgeFlags[i], kEdgeFlags[255 - i]) << "case " << i;
    }
}

TEST(CaseTables, RowsUseExactlyTheirFlaggedEdgesAndEndAtMinusOne)
{
    int histogram[6] = {};
    int total = 0;
    for (int i = 0; i < 256; ++i) {
        const int n = TriangleCount(i);
        ++histogram[n];
        total += n;
        int used = 0;
        for (int k = 0; k < 3 * n; ++k) {
            ASSERT_GE(kTriangleTable[i][k], 0);
            ASSERT_LT(kTriangleTable[i][k], 12);
            used |= 1 << kTriangleTable[i][k];
        }
        // The check runs through the sixteenth entry, so even a row of five triangles must end in
        // -1.
        for (int k = 3 * n; k < 16; ++k)
            EXPECT_EQ(kTriangleTable[i][k], -1) << "row " << i;
        EXPECT_EQ(used, kEdgeFlags[i]) << "row " << i;
    }
    // The total agrees with the histogram below: 16 + 2*50 + 3*80 + 4*76 + 5*32 = 820.
    EXPECT_EQ(total, 820);
    const int expected[6] = {2, 16, 50, 80, 76, 32};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(histogram[n], expected[n]) << n << " triangles";
}

TEST(CaseTables, TrianglesFaceTheInsideCorners)
{
    // With vertices at edge midpoints, (B-A)x(C-A) points towards the inside
    // end of the edges the triangle's vertices lie on.
    for (int i = 1; i < 255; ++i) {
        for (int n = 0; n < TriangleCount(i); ++n) {
            float p[3][3], towardsInside[3][3];
            for (int m = 0; m < 3; ++m) {
                const int e = kTriangleTable[i][3 * n + m];
                const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
                // An edge used by a triangle has exactly one inside end, as the two tests above
                // establish together, so if a is outside, b is the inside one.
                const int in = Inside(i, a) ? a : b;
                for (int k = 0; k < 3; ++k) {
                    p[m][k] = 0.5f * static_cast<float>(kCornerOffsets[a][k] + kCornerOffsets[b][k]);
                    towardsInside[m][k] = static_cast<float>(kCornerOffsets[in][k]) - p[m][k];
                }
            }
            const float u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
            const float v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
            const float cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            // Sums over all three vertices how far the normal points towards the inside ends. A
            // triangle without area has a zero cross product and fails the strict comparison as
            // well.
            float dot = 0;
            for (int m = 0; m < 3; ++m)
                for (int k = 0; k < 3; ++k)
                    dot += towardsInside[m][k] * cross[k];
            EXPECT_GT(dot, 0.0f) << "row " << i << " triangle " << n;
        }
    }
}

// The order of entries counts, not just the set of edges. Rows 1 and 254 are complements on the
// same three edges, but {0, 8, 3} and {0, 3, 8} wind in opposite directions.
TEST(CaseTables, ConfirmingRowsOfTheEdition)
{
    const struct {
        int row;
        std::vector<int> entries;
    } rows[] = {
        {1, {0, 8, 3}},
        {3, {1, 8, 3, 9, 8, 1}},
        {6, {9, 2, 10, 0, 2, 9}},
        {7, {2, 8, 3, 2, 10, 8, 10, 9, 8}},
        {9, {0, 11, 2, 8, 11, 0}},
        {23, {2, 10, 9, 2, 9, 7, 2, 7, 3, 7, 9, 4}},
        {128, {7, 6, 11}},
        {254, {0, 3, 8}},
    };
    for (const auto& r : rows) {
        std::vector<int> got(kTriangleTable[r.row], kTriangleTable[r.row] + 3 * TriangleCount(r.row));
        EXPECT_EQ(got, r.entries) << "row " << r.row;
    }
}
