/*
 * Packs the inside words of four grid rows into one 4-bit code per z point, then pairs the codes
 * of each cell's low and high points into a cube index. FaceBits has to run first, because
 * ActiveCells reads the codes it stores.
 */
#include "iso/cube_index_rows.h"

#include <cstring>

namespace {

typedef int32_t Int4 __attribute__((vector_size(16)));

Int4 Load4(const int32_t* p)
{
    Int4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

bool FaceBits(const int32_t* lowNear, const int32_t* highNear, const int32_t* highFar, const int32_t* lowFar,
              int points, int32_t* face)
{
    const Int4 lane{0, 1, 2, 3};
    Int4 any{0, 0, 0, 0};
    Int4 all{15, 15, 15, 15};
    for (int z = 0; z < points; z += 4) {
        const Int4 bits = (Load4(lowNear + z) & 1) | (Load4(highNear + z) & 2) | (Load4(highFar + z) & 4) |
                          (Load4(lowFar + z) & 8);
        std::memcpy(face + z, &bits, sizeof bits);
        // Lanes past the last point hold padding and take no part.
        const Int4 real = (lane + z) < points;
        any |= bits & real;
        // Padding lanes are forced to 15, which leaves the AND unchanged. With 5 points, only the
        // first lane of the second group is real.
        all &= bits | (~real & 15);
    }
    const int32_t anyBits = any[0] | any[1] | any[2] | any[3];
    const int32_t allBits = all[0] & all[1] & all[2] & all[3];
    return anyBits != 0 && allBits != 15;
}

int ActiveCells(const int32_t* face, const int* lowPoint, const int* highPoint, int cells, int* cellK,
                int* cubeIndex)
{
    // Without branches: a row mixes inside and outside cells unpredictably.
    int count = 0;
    for (int k = 0; k < cells; ++k) {
        const int index = face[lowPoint[k]] | face[highPoint[k]] << 4;
        // Each cell is written to the next free place, which advances only for a crossed cell, so
        // both outputs need room for all the cells.
        cellK[count] = k;
        cubeIndex[count] = index;
        count += (index != 0) & (index != 255);
    }
    return count;
}
