// glomera-cubemaps: writes one DDS cube map, procedural or made from an
// HDR panorama. `glomera-cubemaps --help` lists the options.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "tools/cubemaps/dds_cube_writer.h"
#include "tools/cubemaps/map_kinds.h"
#include "tools/cubemaps/panorama.h"
#include "tools/cubemaps/panorama_maps.h"
#include "tools/cubemaps/sky_scene.h"
#include "tools/program_version.h"

namespace {

// The largest face the module loads. A 2048-texel map with its mip chain
// takes about 500 MB while it is made, 900 MB from an 8192 x 4096 panorama.
constexpr int kMaxEdge = 2048;
// The limits from here down are spelled out again as text in kHelp and in the messages of
// ParseOptions, so a changed limit has to be changed in all three places.
constexpr int kMaxLights = 16;
// Largest size of the exposure in either direction: ParseOptions accepts -16 to 16, and 2^16
// scales the radiance by 65536.
constexpr float kMaxExposure = 16.0f;
constexpr float kMaxShininess = 100000.0f;
constexpr float kMaxYaw = 360.0f;
constexpr float kMaxPitch = 90.0f;

// Printed as it stands with fputs, not as a printf format, so a percent sign in the text would
// need no doubling. The defaults quoted here repeat the initial values in Options.
constexpr char kHelp[] =
    "usage: glomera-cubemaps --kind environment|diffuse|specular --out FILE [options]\n"
    "\n"
    "Writes a DDS cube map: six faces in Direct3D's order +X -X +Y -Y +Z -Z.\n"
    "\n"
    "  --size EDGE            texels along a face's edge, 1-2048 (default 128)\n"
    "  --format argb|dxt1     A8R8G8B8 (default) or DXT1 (EDGE a multiple of 4)\n"
    "  --mips                 the full mip chain down to 1x1 (EDGE a power of two)\n"
    "\n"
    "From a panorama:\n"
    "  --from FILE            equirectangular linear HDR, OpenEXR (.exr) or Radiance (.hdr):\n"
    "                         its centre column faces +Z, a quarter of the width right of\n"
    "                         the centre faces +X, the top row faces +Y\n"
    "  --yaw DEG              turn the panorama first: the maps' +Z looks DEG degrees right of\n"
    "                         its centre column, -360 to 360 (default 0; 90 brings +X ahead)\n"
    "  --pitch DEG            and DEG degrees above its horizon, -90 to 90 (default 0)\n"
    "  --exposure EV          scale the radiance by 2^EV before the tone curve, -16 to 16 (default 0)\n"
    "  --ceiling SHARE        the light of white after the tone curve, as a share of full white,\n"
    "                         above 0 up to 1 (default 1): a map added to another leaves it room,\n"
    "                         and with --exposure raised its highlights roll off below the ceiling\n"
    "  --tint R G B           diffuse and specular: the albedo, each 0-1 (default 1 1 1)\n"
    "  --shininess N          specular: the normalised Phong lobe's exponent, 1-100000 (default 64)\n"
    "  kinds: environment = the panorama area-filtered onto the faces;\n"
    "         diffuse = the cosine (irradiance / pi) convolution; specular = the Phong convolution\n"
    "  8 bits: each channel x 2^EV, the ACES filmic fit x(2.51x+0.03)/(x(2.43x+0.59)+0.14),\n"
    "          mixed towards white by (m-1)/15 where the brightest channel m exceeds 1,\n"
    "          clamped to 0-1, times SHARE, sRGB-encoded\n"
    "\n"
    "Procedural (without --from):\n"
    "  --seed N               places the lights (default 1)\n"
    "  --palette day|dusk|night  (default day)\n"
    "  --lights COUNT         0-16 (default 3)\n"
    "\n"
    "glomera-cubemaps --version prints the version.\n"
    "\n"
    "Exit status: 0 on success, 2 for a bad option or input (nothing written), 1 if the file\n"
    "cannot be written. Work that takes over a second reports its progress on stderr.\n"
    "OpenEXR colour comes from R, G, B, the one layer with R, G, B, or Y.\n";

// What the command line asks for. A field keeps its initial value when its flag is absent, so the
// values alone cannot tell whether a flag was given; the Given fields and the two flag names
// record that. For example, --tint 1 1 1 equals the default but is still refused for an
// environment map.
struct Options {
    MapKind kind = MapKind::environment;
    bool kindGiven = false;
    std::string out;
    int edge = 128;
    TexelFormat format = TexelFormat::argb;
    bool mips = false;
    std::string from;
    bool fromGiven = false;
    // Procedural only.
    uint32_t seed = 1;
    // Kept as the name, which ParseOptions has already looked up once; MakeProceduralMap turns it
    // into the palette.
    std::string palette = "day";
    int lights = 3;
    // Panorama only.
    float exposure = 0.0f;
    float ceiling = 1.0f;
    Rgb tint{1.0f, 1.0f, 1.0f};
    float shininess = 64.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    std::string proceduralFlag, panoramaFlag;  // one of each that was given, for the checks
    bool tintGiven = false;
    bool shininessGiven = false;
};

// Prints the problem and returns exit status 2, so that a caller can write return Fail(...). It
// covers bad options, a panorama that does not load and lack of memory; a failed write returns 1
// from Run instead.
int Fail(const std::string& problem)
{
    std::fprintf(stderr, "glomera-cubemaps: %s\n", problem.c_str());
    return 2;
}

// The whole text must be a base 10 number within low and high: "12x" fails because end stops at
// the x, and "" fails because end never leaves text. value is overwritten even when the result is
// false.
bool ParseInteger(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an old error left
    // here would reject a good number.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// Like ParseInteger, but overflow shows up as an infinity, which isfinite rejects together with
// "inf" and "nan" typed as such. The result goes straight into value even on failure; ParseOptions
// passes fields of Options here and gives up at the first false.
bool ParseNumber(const char* text, float low, float high, float& value)
{
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) && value >= low && value <= high;
}

// Builds the message for a rejected value, quoted as it was typed: --size 0 gives "bad --size '0':
// expected a whole number from 1 to 2048".
std::string Bad(const std::string& flag, const char* value, const char* expected)
{
    return "bad " + flag + " '" + value + "': expected " + expected;
}

// Both name one existing file: the same device and inode.
bool SameFile(const std::string& a, const std::string& b)
{
    // stat follows symbolic links, so a link and its target compare equal. If either name cannot
    // be examined the result is false, which lets an output that does not exist yet pass.
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool IsPowerOfTwo(int value)
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, while 6 & 5 is 4.
    // The test for a positive value keeps 0 out, which would otherwise pass.
    return value > 0 && (value & (value - 1)) == 0;
}

// Reads argv into options; an empty string, or the one-line problem.
std::string ParseOptions(int argc, char** argv, Options& options)
{
    // Each flag is checked on its own here, and the rules that combine flags wait until after the
    // loop, so the order of flags does not matter. A flag given twice keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--mips") {
            options.mips = true;
            continue;
        }
        // Flags other than --mips take one value, --tint three. With --tint at i = 1, argc must be
        // at least 5 for the values at 2, 3 and 4 to exist.
        const int valueCount = flag == "--tint" ? 3 : 1;
        if (i + valueCount >= argc)
            return "missing value after " + flag;
        // Steps onto the value whatever it looks like, so a leading minus is no obstacle: in
        // --pitch -30 the -30 is read as the number.
        const char* value = argv[++i];
        long number = 0;
        if (flag == "--kind") {
            if (!FindMapKind(value, options.kind))
                return Bad(flag, value, "environment, diffuse or specular");
            options.kindGiven = true;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--size") {
            if (!ParseInteger(value, 1, kMaxEdge, number))
                return Bad(flag, value, "a whole number from 1 to 2048");
            options.edge = static_cast<int>(number);
        } else if (flag == "--format") {
            if (std::strcmp(value, "argb") == 0)
                options.format = TexelFormat::argb;
            else if (std::strcmp(value, "dxt1") == 0)
                options.format = TexelFormat::dxt1;
            else
                return Bad(flag, value, "argb or dxt1");
        } else if (flag == "--from") {
            if (*value == '\0')
                return Bad(flag, value, "the name of a panorama file");
            options.from = value;
            options.fromGiven = true;
        } else if (flag == "--seed") {
            // The range matches uint32_t exactly, so the cast below loses nothing, and a negative
            // seed is refused rather than wrapped round.
            if (!ParseInteger(value, 0, 0xFFFFFFFFL, number))
                return Bad(flag, value, "a whole number from 0 to 4294967295");
            options.seed = static_cast<uint32_t>(number);
            options.proceduralFlag = flag;
        } else if (flag == "--palette") {
            // The palette found here is thrown away: the lookup only proves that the name is
            // known, so the later one in MakeProceduralMap need not check again.
            SkyPalette palette;
            if (!FindPalette(value, palette))
                return Bad(flag, value, "day, dusk or night");
            options.palette = value;
            options.proceduralFlag = flag;
        } else if (flag == "--lights") {
            if (!ParseInteger(value, 0, kMaxLights, number))
                return Bad(flag, value, "a whole number from 0 to 16");
            options.lights = static_cast<int>(number);
            options.proceduralFlag = flag;
        } else if (flag == "--exposure") {
            if (!ParseNumber(value, -kMaxExposure, kMaxExposure, options.exposure))
                return Bad(flag, value, "a number from -16 to 16");
            options.panoramaFlag = flag;
        } else if (flag == "--ceiling") {
            // ParseNumber includes both ends of its range, so 0 needs a test of its own.
            if (!ParseNumber(value, 0.0f, 1.0f, options.ceiling) || options.ceiling <= 0.0f)
                return Bad(flag, value, "a share of white above 0, up to 1");
            options.panoramaFlag = flag;
        } else if (flag == "--yaw") {
            if (!ParseNumber(value, -kMaxYaw, kMaxYaw, options.yaw))
                return Bad(flag, value, "a number of degrees from -360 to 360");
            options.panoramaFlag = flag;
        } else if (flag == "--pitch") {
            if (!ParseNumber(value, -kMaxPitch, kMaxPitch, options.pitch))
                return Bad(flag, value, "a number of degrees from -90 to 90");
            options.panoramaFlag = flag;
        } else if (flag == "--tint") {
            // i already stands on the first of the three values, so the loop reads argv[i] to
            // argv[i + 2]. Adding 2 afterwards leaves i on the last one, and the outer loop's own
            // step reaches the next flag.
            float* channels[3] = {&options.tint.r, &options.tint.g, &options.tint.b};
            for (int c = 0; c < 3; ++c)
                if (!ParseNumber(argv[i + c], 0.0f, 1.0f, *channels[c]))
                    return Bad(flag, argv[i + c], "three numbers from 0 to 1");
            i += 2;
            options.panoramaFlag = flag;
            options.tintGiven = true;
        } else if (flag == "--shininess") {
            if (!ParseNumber(value, 1.0f, kMaxShininess, options.shininess))
                return Bad(flag, value, "a number from 1 to 100000");
            options.panoramaFlag = flag;
            options.shininessGiven = true;
        } else {
            return "unknown option " + flag + " (see --help)";
        }
    }
    // An empty name after --out counts as missing too.
    if (!options.kindGiven || options.out.empty())
        return "--kind and --out are required (see --help)";
    // Tests the largest level alone: 12 passes and 6 does not. With --mips the chain from 4 still
    // goes on to 2 and 1.
    if (options.format == TexelFormat::dxt1 && options.edge % 4 != 0)
        return "bad --size '" + std::to_string(options.edge) + "': dxt1 needs a multiple of 4";
    // Halving a power of two stays exact down to 1: 128, 64, 32 and so on. An edge such as 100
    // would reach 25 and then have to round.
    if (options.mips && !IsPowerOfTwo(options.edge))
        return "bad --size '" + std::to_string(options.edge) + "': --mips needs a power of two";
    // The two groups of flags exclude each other. An option that the chosen source would ignore is
    // refused here and in the next check, not silently dropped; the message names the last such
    // flag given.
    if (options.fromGiven && !options.proceduralFlag.empty())
        return options.proceduralFlag + " is for procedural maps, not with --from";
    if (!options.fromGiven && !options.panoramaFlag.empty())
        return options.panoramaFlag + " needs --from";
    // kind starts out as environment, but kindGiven was checked above, so here it is the user's
    // own choice.
    if (options.tintGiven && options.kind == MapKind::environment)
        return "--tint is for --kind diffuse and specular";
    if (options.shininessGiven && options.kind != MapKind::specular)
        return "--shininess is for --kind specular";
    // The output replaces its file only at the end, but then the panorama
    // would be gone: the same file under any name (a link, another
    // spelling) is refused before any work.
    if (options.fromGiven && (SameFile(options.out, options.from) || SameFile(options.out + ".partial", options.from)))
        return "--out " + options.out + " is the panorama given with --from";
    return "";
}

// Renders each level afresh from the same scene at its own edge instead of shrinking the level
// above. With --mips an edge of 128 gives eight levels, 128 down to 1; without it there is one.
CubeLevels MakeProceduralMap(const Options& options)
{
    SkyPalette palette;
    FindPalette(options.palette, palette);
    const SkyScene scene = MakeSkyScene(palette, options.seed, options.lights);
    CubeLevels map;
    map.edge = options.edge;
    const int levels = options.mips ? FullMipCount(options.edge) : 1;
    for (int level = 0; level < levels; ++level)
        map.levels.push_back(RenderMap(options.kind, scene, MipEdge(options.edge, level)));
    return map;
}

// Makes the map, encodes it and writes it, and returns the exit status. Expects options that
// ParseOptions has accepted, since nothing is checked again here.
int Run(const Options& options)
{
    CubeLevels map;
    if (!options.fromGiven) {
        map = MakeProceduralMap(options);
    } else {
        // Lives only in this block, so the panorama's memory is released before the DDS file is
        // encoded.
        Panorama panorama;
        std::string error;
        if (!LoadPanorama(options.from, panorama, error))
            return Fail(error);
        // Fields that do not apply to the kind still hold their defaults, because ParseOptions
        // refuses them: a diffuse map carries a shininess of 64.
        PanoramaMapSettings settings;
        settings.kind = options.kind;
        settings.edge = options.edge;
        settings.mips = options.mips;
        settings.exposure = options.exposure;
        settings.ceiling = options.ceiling;
        settings.tint = options.tint;
        settings.shininess = options.shininess;
        settings.yaw = options.yaw;
        settings.pitch = options.pitch;
        map = MakePanoramaMap(panorama, settings);
    }
    std::string error;
    // The complete file is encoded in memory before WriteFileWhole is entered, so running out of
    // memory while encoding leaves an existing output as it was.
    if (!WriteFileWhole(options.out, EncodeDdsCubeMap(map, options.format), error)) {
        std::fprintf(stderr, "glomera-cubemaps: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForVersion(argc, argv))
        return PrintVersion("glomera-cubemaps");
    // Looks through all arguments before any is parsed, so --help works beside missing or bad
    // options, and takes precedence over them.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    Options options;
    const std::string problem = ParseOptions(argc, argv, options);
    if (!problem.empty())
        return Fail(problem);
    // Large allocations follow from the edge, so running out of memory is reported like a bad
    // option, with status 2. LoadPanorama catches its own bad_alloc and returns false with a
    // message instead.
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory for a " + std::to_string(options.edge) + " cube map");
    }
}
