// glomera-cubemaps as a user runs it: what it writes, and how it refuses.
#include <squish.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "panorama_files.h"
#include "render/dds_cube_check.h"
#include "render/dds_layout.h"
#include "scratch_dir.h"
#include "test_panoramas.h"

namespace {

// What one run of the tool left behind; status stays -1 when there is no exit code to report.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the tool in dir with arguments (a shell word list).
ToolRun RunTool(const ScratchDir& dir, const std::string& arguments)
{
    // The cd makes the relative names in arguments resolve inside dir, where the two output files
    // land as well. The arguments stay unquoted so that the shell splits them, which is also how a
    // case passes an empty word as ''.
    const std::string command =
        "cd '" + dir.Root().string() + "' && '" GLOMERA_CUBEMAPS_TOOL "' " + arguments + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status, not an exit code. When the tool dies of a signal the
    // shell reports 128 plus its number, e.g. 134 for SIGABRT, so a crash is not mistaken for the
    // 2 of a refusal or the 0 of success.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileBytes(dir / "stdout.txt");
    run.err = ReadFileBytes(dir / "stderr.txt");
    return run;
}

// Counts newlines, so a last line without one is not counted: expecting 1 also requires the
// message to end its line.
size_t LineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Nothing but "glomera-cubemaps: LABEL NN%" lines, which a stage that
// takes over a second writes (on a loaded machine, any stage may).
bool OnlyProgress(const std::string& err)
{
    // Takes one line per turn, from start up to the next newline. Empty output passes, since a
    // fast run reports no progress.
    size_t start = 0;
    while (start < err.size()) {
        const size_t end = err.find('\n', start);
        if (end == std::string::npos)
            return false;
        const std::string line = err.substr(start, end - start);
        // rfind with position 0 matches at the start of the line or not at all. An empty line
        // fails this first test, which keeps back() from being called on an empty string.
        if (line.rfind("glomera-cubemaps: ", 0) != 0 || line.back() != '%')
            return false;
        start = end + 1;
    }
    return true;
}

// Puts the files that the cases name into dir.
void WriteInputs(const ScratchDir& dir)
{
    // The same panorama goes out in both formats, so a case can use either as valid input.
    const Panorama sky = SmoothPanorama();
    WriteExr(dir / "sky.exr", sky.width, sky.height, sky.texels);
    WriteHdr(dir / "sky.hdr", sky.width, sky.height, sky.texels);
    WriteFileBytes(dir / "notes.txt", "a text file\n");
    const std::string exr = ReadFileBytes(dir / "sky.exr");
    // Half the bytes of a valid image, taken from sky.exr, which therefore has to be written
    // first.
    WriteFileBytes(dir / "cut.exr", exr.substr(0, exr.size() / 2));
    // Declares five billion texels; the tool has to refuse on the declared size, which the
    // expected message quotes.
    WriteExrHeaderOnly(dir / "huge.exr", 100000, 50000);
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    mkfifo((dir / "fifo.exr").c_str(), 0600);
    // Both layers have a full set of R, G and B, so neither is the obvious one to use, and the
    // refusal has to list the two by name.
    WriteExrChannels(dir / "layers.exr", 4, 2,
                     {{"diffuse.R", 1},
                      {"diffuse.G", 1},
                      {"diffuse.B", 1},
                      {"specular.R", 1},
                      {"specular.G", 1},
                      {"specular.B", 1}});
}

// One command line that the tool must refuse. The name becomes part of the test's name, so it must
// be unique in the table and hold only letters, digits and underscores.
struct RefusedRun {
    const char* name;  // the test's
    const char* arguments;
    const char* named;  // what the one line must name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedRun; without it a failure would print the struct's raw bytes.
void PrintTo(const RefusedRun& run, std::ostream* out)
{
    *out << run.name << ": " << run.arguments;
}

// Expected values mostly include the quotes around them, because a bare 0 could match elsewhere in
// the message while '0' has to be the rejected word. Several rows sit just past a limit: 2049
// against kMaxDdsCubeEdge of 2048, a ceiling of 1.01, a yaw of 360.5, a pitch of 91. Rows that
// test the value of a panorama option name sky.exr, which WriteInputs creates, so a missing file
// is not what gets refused.
const RefusedRun kRefusedRuns[] = {
    {"unknown_kind", "--kind glossy --out out.dds", "'glossy'"},
    {"no_out", "--kind diffuse", "--out"},
    {"no_kind", "--out out.dds", "--kind"},
    {"size_zero", "--kind diffuse --out out.dds --size 0", "'0'"},
    {"size_too_large", "--kind diffuse --out out.dds --size 2049", "'2049'"},
    {"size_not_a_number", "--kind diffuse --out out.dds --size 12abc", "'12abc'"},
    {"size_without_value", "--kind diffuse --out out.dds --size", "--size"},
    {"unknown_format", "--kind diffuse --out out.dds --format png", "'png'"},
    {"mips_of_a_size_not_a_power_of_two", "--kind diffuse --out out.dds --size 100 --mips", "'100'"},
    {"dxt1_of_a_size_not_a_multiple_of_four", "--kind diffuse --out out.dds --size 30 --format dxt1", "'30'"},
    {"unknown_option", "--kind diffuse --out out.dds --colour red", "--colour"},
    {"too_many_lights", "--kind diffuse --out out.dds --lights 99", "'99'"},
    {"unknown_palette", "--kind diffuse --out out.dds --palette noon", "'noon'"},
    {"exposure_out_of_range", "--kind diffuse --out out.dds --from sky.exr --exposure 40", "'40'"},
    {"exposure_not_a_number", "--kind diffuse --out out.dds --from sky.exr --exposure nan", "'nan'"},
    {"ceiling_zero", "--kind specular --out out.dds --from sky.exr --ceiling 0", "'0'"},
    {"ceiling_negative", "--kind specular --out out.dds --from sky.exr --ceiling -0.5", "'-0.5'"},
    {"ceiling_above_one", "--kind specular --out out.dds --from sky.exr --ceiling 1.01", "'1.01'"},
    {"ceiling_not_a_number", "--kind specular --out out.dds --from sky.exr --ceiling nan", "'nan'"},
    {"ceiling_infinite", "--kind specular --out out.dds --from sky.exr --ceiling inf", "'inf'"},
    {"ceiling_without_value", "--kind specular --out out.dds --from sky.exr --ceiling", "--ceiling"},
    {"ceiling_without_a_panorama", "--kind specular --out out.dds --ceiling 0.5", "--ceiling needs --from"},
    {"tint_above_one", "--kind diffuse --out out.dds --from sky.exr --tint 1 1.5 0", "'1.5'"},
    {"tint_of_two_numbers", "--kind diffuse --out out.dds --from sky.exr --tint 1 0.5", "--tint"},
    {"shininess_zero", "--kind specular --out out.dds --from sky.exr --shininess 0", "'0'"},
    {"shininess_infinite", "--kind specular --out out.dds --from sky.exr --shininess inf", "'inf'"},
    {"seed_with_a_panorama", "--kind specular --out out.dds --from sky.exr --seed 4", "--seed"},
    {"specular_without_a_panorama", "--kind specular --out out.dds --shininess 8", "--shininess"},
    {"shininess_for_diffuse", "--kind diffuse --out out.dds --from sky.exr --shininess 8", "--shininess"},
    {"tint_for_environment", "--kind environment --out out.dds --from sky.exr --tint 1 1 1", "--tint"},
    {"panorama_missing", "--kind environment --out out.dds --from missing.exr", "missing.exr"},
    {"panorama_not_an_image", "--kind environment --out out.dds --from notes.txt", "notes.txt"},
    {"panorama_cut_short", "--kind environment --out out.dds --from cut.exr", "cut.exr"},
    {"panorama_too_large", "--kind environment --out out.dds --from huge.exr", "100000 x 50000"},
    {"yaw_not_a_number", "--kind environment --out out.dds --from sky.exr --yaw nan", "'nan'"},
    {"yaw_infinite", "--kind environment --out out.dds --from sky.exr --yaw inf", "'inf'"},
    {"yaw_huge", "--kind environment --out out.dds --from sky.exr --yaw -1e30", "'-1e30'"},
    {"yaw_past_a_turn", "--kind environment --out out.dds --from sky.exr --yaw 360.5", "'360.5'"},
    {"pitch_past_straight_up", "--kind environment --out out.dds --from sky.exr --pitch 91", "'91'"},
    {"pitch_infinite", "--kind environment --out out.dds --from sky.exr --pitch -inf", "'-inf'"},
    {"yaw_without_a_panorama", "--kind environment --out out.dds --yaw 90", "--yaw needs --from"},
    {"panorama_named_empty", "--kind environment --out out.dds --from ''", "bad --from ''"},
    {"panorama_a_fifo", "--kind environment --out out.dds --from fifo.exr", "fifo.exr is not a regular file"},
    {"panorama_a_folder", "--kind environment --out out.dds --from .", ". is a folder"},
    {"panorama_of_two_layers", "--kind environment --out out.dds --from layers.exr",
     "2 layers that have them (diffuse, specular)"},
};

// Adds nothing to the base; it ties the parameter type to the suite name that TEST_P and the
// instantiation share.
class CubemapsToolRefuses : public ::testing::TestWithParam<RefusedRun> {};

// Each row runs in a scratch directory of its own, so an output file found afterwards can only
// come from that run.
TEST_P(CubemapsToolRefuses, WithOneLineNamingTheValueAndNoFile)
{
    ScratchDir dir;
    WriteInputs(dir);
    const ToolRun run = RunTool(dir, GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    // A progress line would count here too, so the refusal has to be the sole output on stderr.
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dds"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dds.partial"));
}

// Names each test after its row, e.g.
// Runs/CubemapsToolRefuses.WithOneLineNamingTheValueAndNoFile/size_zero; the default would be the
// row's index, which shifts when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Runs, CubemapsToolRefuses, ::testing::ValuesIn(kRefusedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The earlier output is plain text that the tool would not produce, so truncating, replacing or
// deleting it shows up in the byte comparison.
TEST(CubemapsTool, ABadInputLeavesAnEarlierOutputAsItWas)
{
    ScratchDir dir;
    WriteInputs(dir);
    WriteFileBytes(dir / "out.dds", "the earlier map");
    EXPECT_EQ(RunTool(dir, "--kind environment --out out.dds --from cut.exr").status, 2);
    EXPECT_EQ(ReadFileBytes(dir / "out.dds"), "the earlier map");
}

// The output would replace the panorama only once complete, but then the
// panorama is gone: any name for the input file is refused before any work,
// also when the temporary file written first would be the input.
TEST(CubemapsTool, RefusesToWriteOverItsInputUnderAnyName)
{
    ScratchDir dir;
    WriteInputs(dir);
    // A hard link is the same file under a second name that no path resolution leads back from, so
    // comparing paths, even resolved ones, would miss it.
    std::filesystem::create_hard_link(dir / "sky.exr", dir / "linked.exr");
    std::filesystem::create_symlink(dir / "sky.exr", dir / "symlinked.exr");
    // The directory must exist for sub/../sky.exr to resolve at all.
    std::filesystem::create_directories(dir / "sub");
    // A separate file named as the temporary output for sky.dds: with --out sky.dds the final name
    // differs from the input, yet the first write would already destroy it.
    std::filesystem::copy_file(dir / "sky.exr", dir / "sky.dds.partial");
    // Serves for both inputs, since sky.dds.partial was copied from sky.exr.
    const std::string before = ReadFileBytes(dir / "sky.exr");
    struct Case {
        const char* from;
        const char* out;
    };
    for (const Case& c :
         {Case{"sky.exr", "sky.exr"}, Case{"sky.exr", "./sky.exr"}, Case{"sky.exr", "sub/../sky.exr"},
          Case{"sky.exr", "linked.exr"}, Case{"sky.exr", "symlinked.exr"}, Case{"sky.dds.partial", "sky.dds"}}) {
        SCOPED_TRACE(c.out);
        const ToolRun run =
            RunTool(dir, std::string("--kind environment --size 8 --from ") + c.from + " --out " + c.out);
        EXPECT_EQ(run.status, 2);
        // Compares the whole of stderr, so a progress line before the refusal fails the test as
        // well.
        EXPECT_EQ(run.err, std::string("glomera-cubemaps: --out ") + c.out + " is the panorama given with --from\n");
        EXPECT_EQ(ReadFileBytes(dir / c.from), before);
    }
}

TEST(CubemapsTool, WritesMapsThatTheModuleAccepts)
{
    ScratchDir dir;
    WriteInputs(dir);
    // Between them the runs cover the three kinds, both input formats, a map made without a
    // panorama, and files with and without a mip chain.
    for (const char* arguments : {"--kind environment --from sky.exr --size 64 --format dxt1 --mips",
                                  "--kind diffuse --from sky.hdr --size 16 --tint 0.9 0.6 0.2 --exposure -1",
                                  "--kind specular --from sky.exr --size 32 --shininess 200 --mips --ceiling 0.5",
                                  "--kind environment --size 32 --seed 3 --palette dusk --mips --format dxt1"}) {
        SCOPED_TRACE(arguments);
        // Without this, a run that wrote nothing could pass on the map left by the run before it.
        std::filesystem::remove(dir / "out.dds");
        const ToolRun run = RunTool(dir, std::string(arguments) + " --out out.dds");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(OnlyProgress(run.err)) << run.err;
        const std::string bytes = ReadFileBytes(dir / "out.dds");
        // Applies the module's own check, so a change to its rules or to the tool's output that
        // sets the two at odds fails here.
        EXPECT_TRUE(IsCompleteDdsCubeMap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_FALSE(std::filesystem::exists(dir / "out.dds.partial"));
    }
}

// The list is kept by hand: a new option is covered only once it is added here.
TEST(CubemapsTool, HelpListsEveryOption)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir, "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--kind", "--out", "--size", "--format", "--mips", "--from", "--yaw", "--pitch",
                               "--exposure", "--ceiling", "--tint", "--shininess", "--seed", "--palette", "--lights"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The six level-0 faces of a 32-texel cube map the tool wrote, as bytes of
// 8-bit channels.
std::vector<uint8_t> DecodedLevelZero(const std::string& file, bool dxt1)
{
    // Has to match the --size 32 of the fixture runs, as the expected file size is worked out from
    // it.
    constexpr int kEdge = 32;
    // The one DXT1 fixture is made with --mips, so dxt1 here also implies the full chain 32, 16,
    // 8, 4, 2, 1; the uncompressed fixtures hold a single level.
    const int levels = dxt1 ? 6 : 1;
    size_t faceBytes = 0;
    for (int level = 0; level < levels; ++level) {
        const size_t side = static_cast<size_t>(std::max(1, kEdge >> level));
        // DXT1 stores 8 bytes per block of 4 x 4 texels, and a side below 4 still takes a whole
        // block. The chain is 64 + 16 + 4 + 1 + 1 + 1 = 87 blocks, or 696 bytes a face; an
        // uncompressed face is 32 * 32 * 4 = 4096 bytes.
        faceBytes += dxt1 ? ((side + 3) / 4) * ((side + 3) / 4) * 8 : side * side * 4;
    }
    std::vector<uint8_t> texels;
    // The exact size, 4304 bytes for DXT1 and 24704 otherwise, is what keeps the face offsets
    // below inside the file; another size gives an empty result.
    if (file.size() != kDdsDataOffset + 6 * faceBytes)
        return texels;
    for (int face = 0; face < 6; ++face) {
        // A DDS cube stores a face's whole mip chain before the next face, so the stride is
        // faceBytes, not the size of level 0.
        const uint8_t* data = reinterpret_cast<const uint8_t*>(file.data()) + kDdsDataOffset + face * faceBytes;
        std::vector<uint8_t> rgba(kEdge * kEdge * 4);
        // squish writes RGBA, while the other branch keeps the file's own channel order, so
        // results are comparable only between files of the same format.
        if (dxt1)
            squish::DecompressImage(rgba.data(), kEdge, kEdge, data, squish::kDxt1);
        else
            rgba.assign(data, data + rgba.size());
        texels.insert(texels.end(), rgba.begin(), rgba.end());
    }
    return texels;
}

// The sky boxes that the device tests show (tests/wine) are these
// panoramas through the tool. Set GLOMERA_UPDATE_FIXTURES=1 to write them anew.
TEST(CubemapsTool, TheOrientationFixturesAreTheToolsOutput)
{
    // The tool reads the panoramas from the scratch directory, but the fixtures live in the source
    // tree, which an update run therefore changes.
    ScratchDir dir;
    const Panorama orientation = OrientationPanorama();
    WriteHdr(dir / "orientation.hdr", orientation.width, orientation.height, orientation.texels);
    const Panorama compass = CompassPanorama();
    WriteHdr(dir / "compass.hdr", compass.width, compass.height, compass.texels);
    struct Fixture {
        const char* name;
        const char* options;
    };
    for (const Fixture& f :
         {Fixture{"orientation.dds", "--from orientation.hdr --size 32"},
          Fixture{"orientation_dxt1_mips.dds", "--from orientation.hdr --size 32 --format dxt1 --mips"},
          Fixture{"compass.dds", "--from compass.hdr --size 32"},
          Fixture{"compass_yaw90.dds", "--from compass.hdr --size 32 --yaw 90"}}) {
        SCOPED_TRACE(f.name);
        const std::string fixture = std::string(GLOMERA_SOURCE_DIR "/tests/cubemaps/data/") + f.name;
        const ToolRun run = RunTool(dir, std::string("--kind environment --out made.dds ") + f.options);
        // Stops before the update below, so a failed run cannot overwrite a fixture.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string made = ReadFileBytes(dir / "made.dds");
        // Tests only that the variable exists, so a value of 0 also rewrites. The fixture is read
        // back afterwards, so in such a run the comparison is of the output with itself.
        if (std::getenv("GLOMERA_UPDATE_FIXTURES"))
            WriteFileBytes(fixture, made);
        const std::string committed = ReadFileBytes(fixture);
        ASSERT_EQ(made.size(), committed.size());
        // Another libm may round a texel differently, and then a DXT1 block
        // may pick endpoints one 5:6:5 step apart: compare what they decode to.
        const bool compressed = std::string(f.options).find("dxt1") != std::string::npos;
        const std::vector<uint8_t> a = DecodedLevelZero(made, compressed);
        const std::vector<uint8_t> b = DecodedLevelZero(committed, compressed);
        // The loop below indexes b by the length of a.
        ASSERT_EQ(a.size(), b.size());
        // A step in a 5-bit channel is about 8 of 255 (255 / 31) and in the 6-bit green about 4;
        // uncompressed texels need room only for rounding.
        const int tolerance = compressed ? 8 : 2;
        int worst = 0;
        // The bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and counts as 2
        // rather than wrapping round.
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, tolerance) << "the tool's output has drifted from " << fixture;
    }
}

}  // namespace
