#include "iso/grid_axis.h"

#include <cstring>

static bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

void BuildGridAxis(GridAxis& axis, int cells, float cellSize)
{
    axis.cells = cells;
    int points = 0;
    for (int i = 0; i < cells; ++i) {
        const float origin = static_cast<float>(i) * cellSize;
        // Formed as origin + size * offset, like the literal corner position:
        // size * 0 is not folded away, so no assumption about its value hides
        // here.
        const float low = origin + cellSize * 0.0f;
        const float high = origin + cellSize * 1.0f;
        axis.origin[i] = origin;
        if (points > 0 && SameBits(axis.coord[points - 1], low)) {
            axis.lowPoint[i] = points - 1;
        } else {
            axis.coord[points] = low;
            axis.lowPoint[i] = points++;
        }
        axis.coord[points] = high;
        axis.highPoint[i] = points++;
    }
    axis.points = points;
}
