// glomera-cubemaps: writes one procedural DDS cube map.
//
//   glomera-cubemaps --kind environment|diffuse|specular --out FILE
//                    [--size EDGE] [--seed N] [--palette day|dusk|night]
//                    [--lights COUNT]
//   glomera-cubemaps --version
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/cubemaps/dds_cube_writer.h"
#include "tools/cubemaps/map_kinds.h"
#include "tools/cubemaps/sky_scene.h"
#include "tools/program_version.h"

namespace {

// Large enough for any screen, small enough that a map stays a few MB.
constexpr int kMaxEdge = 1024;
constexpr int kMaxLights = 16;

struct Options {
    MapKind kind = MapKind::environment;
    bool kindGiven = false;
    std::string out;
    int edge = 128;
    uint32_t seed = 1;
    std::string palette = "day";
    int lights = 3;
};

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "glomera-cubemaps: %s\n"
                 "usage: glomera-cubemaps --kind environment|diffuse|specular --out FILE\n"
                 "                        [--size EDGE (1-%d, default 128)] [--seed N (default 1)]\n"
                 "                        [--palette day|dusk|night (default day)] [--lights 0-%d (default 3)]\n"
                 "       glomera-cubemaps --version\n",
                 problem, kMaxEdge, kMaxLights);
    return 2;
}

bool ParseInteger(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForVersion(argc, argv))
        return PrintVersion("glomera-cubemaps");
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return Usage(("missing value after " + flag).c_str());
        const char* value = argv[++i];
        long number = 0;
        if (flag == "--kind") {
            if (!FindMapKind(value, options.kind))
                return Usage("unknown kind");
            options.kindGiven = true;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--size") {
            if (!ParseInteger(value, 1, kMaxEdge, number))
                return Usage("bad size");
            options.edge = static_cast<int>(number);
        } else if (flag == "--seed") {
            if (!ParseInteger(value, 0, 0xFFFFFFFFL, number))
                return Usage("bad seed");
            options.seed = static_cast<uint32_t>(number);
        } else if (flag == "--palette") {
            options.palette = value;
        } else if (flag == "--lights") {
            if (!ParseInteger(value, 0, kMaxLights, number))
                return Usage("bad light count");
            options.lights = static_cast<int>(number);
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
    }
    if (!options.kindGiven || options.out.empty())
        return Usage("--kind and --out are required");
    SkyPalette palette;
    if (!FindPalette(options.palette, palette))
        return Usage("unknown palette");

    const SkyScene scene = MakeSkyScene(palette, options.seed, options.lights);
    if (!WriteDdsCubeMap(options.out, options.edge, RenderMap(options.kind, scene, options.edge))) {
        std::fprintf(stderr, "glomera-cubemaps: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
