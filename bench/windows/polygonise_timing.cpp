// Times both polygonise passes on the module's default blobs, per resolution,
// in the Windows build: the median of many passes, with the
// host's clock (host/logic/clock.h). Run it through scripts/wine-run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/logic/clock.h"
#include "tests/support/default_blobs.h"

namespace {

template <typename Pass>
double MedianMs(Pass&& pass, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const double start = NowMs();
        pass();
        times.push_back(NowMs() - start);
    }
    std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
    return times[repeats / 2];
}

}  // namespace

int main()
{
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    std::printf("res  time  literal_ms  fast_ms  ratio  vertices\n");
    for (int resolution : {24, 32, 48, 64}) {
        for (float time : {0.0f, 1.5f, 7.0f}) {
            b.SetResolution(resolution);
            b.Animate(time);
            const int repeats = resolution > 48 ? 15 : 41;
            const double literal = MedianMs([&] { b.PolygoniseLiteral(); }, repeats);
            const double fast = MedianMs([&] { b.Polygonise(); }, repeats * 4);
            std::printf("%3d  %4.1f  %10.3f  %7.3f  %5.1f  %8d\n", resolution, time, literal, fast, literal / fast,
                        b.vertexCount);
        }
    }
    return 0;
}
