// Cube indices for a whole row of cells at once. The cells of one slab and
// one row j differ only in z, and a cell's low-z corners (0, 1, 2, 3) are
// its z-neighbour's high-z corners (4, 5, 6, 7) in the same order, so each
// grid point of the row needs its four inside bits gathered only once:
//   cube index of cell k = face[lowPoint[k]] | face[highPoint[k]] << 4.
#pragma once

#include <cstdint>

// Inside words (all ones or all zeros) of the four grid rows around the
// cells, by z point: low and high x plane, near (low) and far (high) y.
// face must hold points rounded up to a multiple of 4. Returns false when
// every point of the row has the same bits 0 or 15, so that every cell of
// the row has cube index 0 or 255 and adds nothing.
bool FaceBits(const int32_t* lowNear, const int32_t* highNear, const int32_t* highFar, const int32_t* lowFar,
              int points, int32_t* face);

// The cells k of the row (in order) whose cube index is neither 0 nor 255,
// with their cube indices; returns how many there are.
int ActiveCells(const int32_t* face, const int* lowPoint, const int* highPoint, int cells, int* cellK,
                int* cubeIndex);
