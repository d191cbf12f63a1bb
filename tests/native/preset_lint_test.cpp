// preset-lint: each fault an author can make gives its own warning and no
// other, the shipped presets give none, and the simulation of a preset's
// frames agrees with the polygoniser run frame by frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "iso/blobby.h"
#include "render/frame_time.h"
#include "shipped_presets.h"
#include "temp_addon_dir.h"
#include "tests/support/literal_xml_document.h"
#include "tools/preset_lint/lint_file.h"
#include "tools/preset_lint/lint_options.h"

namespace {

namespace fs = std::filesystem;

// Sets the four keys that persist from one preset to the next, so that a
// case's own fault is the only one.
std::string Preset(const std::string& keys)
{
    return "<screensaver>\n"
           "  <globalspeed>0.01</globalspeed>\n"
           "  <bgtopcolor>0 0 0</bgtopcolor>\n"
           "  <bgbottomcolor>0 0 0</bgbottomcolor>\n"
           "  <numblobs>5</numblobs>\n" +
           keys + "</screensaver>\n";
}

std::vector<std::string> Warnings(const FileLint& lint)
{
    std::vector<std::string> out;
    // Errors are gathered together with warnings, so an unexpected error also breaks a case that
    // lists only warnings. Messages of other kinds are passed over, so a preset counts as clean
    // even when it has some.
    for (const LintMessage& m : lint.report.messages)
        if (m.kind == LintMessage::Warning || m.kind == LintMessage::Error)
            out.push_back(std::to_string(m.line) + ": " + m.text);
    return out;
}

// Lays out an add-on tree with a presets and a textures folder for each test, since the lint finds
// the textures from the preset's own path. The textures cover one good cube map and three bad
// ones.
class PresetLint : public TempAddonDir {
protected:
    void SetUp() override
    {
        // The base class goes first, because every path below is built on the root it prepares.
        TempAddonDir::SetUp();
        fs::create_directories(PresetsDir());
        fs::create_directories(TexturesDir());
        fs::copy_file(fs::path(GLOMERA_SOURCE_DIR) / "resources/textures/cube.dds", TexturesDir() / "cube.dds");
        // Fourteen bytes that begin like a DDS file but end long before its header does, so the
        // lint has to report a file cut short and not a foreign format.
        std::ofstream(TexturesDir() / "broken.dds") << "DDS not really";
        // A device that never reaches its end: a lint that read it like a file would not return.
        fs::create_symlink("/dev/zero", TexturesDir() / "zero.dds");
        // Sparse: it takes no room, and the lint must not read it.
        std::ofstream(TexturesDir() / "giant.dds").close();
        // 3 GiB, far over the 64 MiB bound. The ull suffix is needed because 3 << 30 does not fit
        // in an int. The file must exist before it can be resized, hence the stream that only
        // creates it.
        fs::resize_file(TexturesDir() / "giant.dds", 3ull << 30);
    }

    fs::path TexturesDir() const { return fs::path(root) / "resources" / "textures"; }

    std::string Write(const std::string& fileName, const std::string& text) const
    {
        const fs::path path = PresetsDir() / fileName;
        // Binary mode and a std::string keep every byte, including the NULs of the binary case,
        // where a C string would end early. The temporary stream closes at the end of the
        // statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // With the default of 0 frames there is no run to judge, and only what the file and its folder
    // show is reported. Tests of the animation pass a frame count.
    static FileLint Lint(const std::string& path, int frames = 0)
    {
        LintOptions options;
        options.frames = frames;
        return LintPresetFile(path, options);
    }
};

// Each case's warnings, matched in order by a part of their text; no other
// warning may appear.
struct Case {
    const char* what;
    const char* fileName;
    std::string text;
    // One entry for each warning when ExpectWarnings reads the list. The test of the run's traps
    // uses it differently: there all entries are parts of a single warning.
    std::vector<std::string> warnings;
};

void ExpectWarnings(const FileLint& lint, const Case& c)
{
    const std::vector<std::string> found = Warnings(lint);
    // Guards the indexing below. A failure leaves only this function, so the caller's loop still
    // cleans up and goes on to its next case.
    ASSERT_EQ(found.size(), c.warnings.size()) << ::testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NE(found[i].find(c.warnings[i]), std::string::npos) << found[i] << "\nexpected: " << c.warnings[i];
}

}  // namespace

TEST_F(PresetLint, EachFaultGivesItsOwnWarning)
{
    // Most cases put their keys into Preset, so that only the fault under test can warn. The cases
    // about missing keys and inherited values write the whole document themselves, since Preset
    // would supply the very keys they leave out. The clean cases have an empty list and fail on
    // any warning at all.
    const Case cases[] = {
        {"a clean preset", "Clean.xml", Preset("  <fov>45</fov>\n  <cubemap>cube.dds</cubemap>\n"), {}},
        {"a texture found ignoring case, as Windows finds it", "Case.xml", Preset("<cubemap>CUBE.DDS</cubemap>"), {}},
        {"blend style 99",
         "Blend99.xml",
         Preset("<blendstyle>99</blendstyle>"),
         {"blendstyle \"99\" is no Direct3D 9 texture operation (1 to 26): the module draws 1 (disable)"}},
        {"blend style 27",
         "Blend27.xml",
         Preset("<blendstyle>27</blendstyle>"),
         {"is no Direct3D 9 texture operation"}},
        {"blend style 0", "Blend0.xml", Preset("<blendstyle>0</blendstyle>"), {"is no Direct3D 9 texture operation"}},
        {"an empty fov takes the next element's text",
         "EmptyFov.xml",
         Preset("  <fov></fov>\n  <aspectratio>1.5</aspectratio>\n"),
         {"6: <fov> has no text of its own and takes \"1.5\", the text of <aspectratio> at line 7"}},
        {"a self-closing fov takes the text after it",
         "ClosedFov.xml",
         Preset("  <fov />60\n"),
         {"<fov> has no text of its own and takes \"60"}},
        {"a fov that starts with a child",
         "ChildFov.xml",
         Preset("  <fov><b>wide</b>90</fov>\n"),
         {"<fov> has no text of its own and takes \"90\", the text after </b>", "unknown element <b>"}},
        {"a fov that starts with a comment",
         "CommentFov.xml",
         Preset("  <fov><!-- wide -->90</fov>\n"),
         {"fov has no text"}},
        {"a misspelt texture",
         "Missing.xml",
         Preset("<cubemap>cueb.dds</cubemap>"),
         {"cubemap \"cueb.dds\" is missing from"}},
        {"a texture linked to /dev/zero",
         "Zero.xml",
         Preset("<cubemap>zero.dds</cubemap>"),
         {"cubemap \"zero.dds\" is not a regular file: the map stays white"}},
        {"a texture over the module's bound",
         "Giant.xml",
         Preset("<cubemap>giant.dds</cubemap>"),
         {"cubemap \"giant.dds\" is larger than the 64 MiB the module loads"}},
        {"a refused texture name",
         "Refused.xml",
         Preset("<specularcubemap>../cube.dds</specularcubemap>"),
         {"specularcubemap \"../cube.dds\" is refused"}},
        {"a texture that fails the DDS check",
         "Broken.xml",
         Preset("<diffusecubemap>broken.dds</diffusecubemap>"),
         {"diffusecubemap \"broken.dds\" is cut short inside its DDS header"}},
        {"no globalspeed",
         "NoSpeed.xml",
         "<screensaver><bgtopcolor>0 0 0</bgtopcolor><bgbottomcolor>0 0 0</bgbottomcolor>"
         "<numblobs>5</numblobs></screensaver>",
         {"globalspeed is not set: it inherits from the preset before it"}},
        {"no colours, no count",
         "ThreeKeys.xml",
         "<screensaver><globalspeed>0.01</globalspeed><fov>40</fov></screensaver>",
         {"bgtopcolor is not set", "bgbottomcolor is not set", "numblobs is not set"}},
        {"an unclosed document",
         "Unclosed.xml",
         Preset("").substr(0, Preset("").size() - 15),
         {"1: <screensaver> is never closed"}},
        {"an end tag of another element",
         "Crossed.xml",
         Preset("  <fov>45</aspectratio>\n"),
         {"6: </aspectratio> closes no open element", "6: <fov> is never closed"}},
        {"a file that ends inside a tag", "Cut.xml", Preset("") + "<fov", {"the file ends inside a tag"}},
        {"a key inside a comment",
         "Commented.xml",
         Preset("  <!-- <fov>30</fov> -->\n"),
         {"<fov> inside a comment is still read by the module"}},
        {"an unknown element",
         "Unknown.xml",
         Preset("<bgbottomcolour>0 0 0</bgbottomcolour>"),
         {"unknown element <bgbottomcolour> is ignored"}},
        {"no field of view", "Fov0.xml", Preset("<fov>0</fov>"), {"fov \"0\" is no field of view"}},
        {"binary bytes", "Binary.xml", Preset("") + std::string("\0\x01\x02", 3), {"holds NUL bytes"}},
        {"no .xml suffix", "Zen.txt", Preset(""), {"does not end in \".xml\""}},
        {"a backup copy", "Zen.xml.bak", Preset(""), {"does not end in \".xml\""}},
        {"an empty name", ".xml", Preset(""), {"the catalogue leaves out \"\""}},
        {"a name of spaces", "   .xml", Preset(""), {"the catalogue leaves out \"   \""}},
        {"a device name", "COM1.xml", Preset(""), {"the catalogue leaves out \"COM1\""}},
        {"a device name with an extension", "nul.old.xml", Preset(""), {"the catalogue leaves out \"nul.old\""}},
        {"a name with a character Windows refuses", "Zen?.xml", Preset(""), {"the catalogue leaves out"}},
        {"a name outside ASCII", "Caf\xC3\xA9.xml", Preset(""), {"outside printable ASCII"}},
        {"a name outside the ANSI code page", "\xE7\xA6\x85.xml", Preset(""), {"outside printable ASCII"}},
        {"a name in upper case", "ZEN.XML", Preset(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.fileName, c.text);
        ExpectWarnings(Lint(path), c);
        // Each file goes before the next is written, since the lint also compares a preset's name
        // with the others in its folder.
        fs::remove(path);
    }
}

// The traps that only the animation, the grid or the projection show, each
// with the value that would mend it; the values are the ones an author
// tried.
TEST_F(PresetLint, EachTrapOfTheRunGivesItsOwnWarningWithAFix)
{
    // The numbers in the texts belong together. In the racing scene 5.40 degrees a frame times 60
    // frames is 324 a second; scaled in proportion, the suggested 0.0129 in place of 0.07 gives
    // about 0.995 degrees, just under one degree a frame. Changing a case's values means working
    // out its expected numbers again.
    const Case cases[] = {
        {"blobs swinging out of the field",
         "Swing.xml",
         Preset("  <movescale>0.45</movescale>\n"),
         {"6: the blobs reach past the field's unit cube in",
          "and the surface is cut open there: a movescale of at "
          "most 0.33 keeps them inside"}},
        {"a blob at rest on the wall",
         "Wall.xml",
         Preset("<blob1>0.97 0.5 0.5 0.25 0 0 0</blob1>"),
         {"a blob reaches past it even at rest"}},
        {"a racing scene",
         "Race.xml",
         "<screensaver><globalspeed>0.07</globalspeed><bgtopcolor>0 0 0</bgtopcolor>"
         "<bgbottomcolor>0 0 0</bgbottomcolor><numblobs>5</numblobs></screensaver>",
         {"the scene turns up to 5.40 degrees a frame (324 a second at 60 frames a second)",
          "a globalspeed of at most 0.0129 keeps it below"}},
        {"tiny blobs",
         "Tiny.xml",
         Preset("  <blobbiness>200</blobbiness>\n"),
         {"6: blobbiness 200 makes the largest blob 1.6 grid cells in radius at smoothness 32",
          "a blobbiness of at most 130 keeps it round"}},
        {"no iso level",
         "Level0.xml",
         Preset("<blobbiness>0</blobbiness>"),
         {"blobbiness 0 puts the whole field inside the surface"}},
        {"a fish-eye view",
         "Wide.xml",
         Preset("<fov>130</fov>"),
         {"fov 130 stretches the picture's edges", "a fov of at most 100"}},
        {"the module's own look", "Defaults.xml", Preset(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.fileName, c.text);
        // These faults show only while the preset runs, so 300 frames are simulated, five seconds
        // at 60 frames a second.
        const std::vector<std::string> found = Warnings(Lint(path, 300));
        fs::remove(path);
        // The case's strings are parts of its one warning.
        ASSERT_EQ(found.size(), c.warnings.empty() ? 0u : 1u) << ::testing::PrintToString(found);
        // For the clean case the list is empty, so found[0] is not touched when nothing was found.
        for (const std::string& part : c.warnings)
            EXPECT_NE(found[0].find(part), std::string::npos) << found[0] << "\nexpected: " << part;
    }
}

TEST_F(PresetLint, NamesThatDifferOnlyInCaseWarnBothWays)
{
    const std::string lower = Write("zen.xml", Preset(""));
    // Both files must exist before either is linted, as each warning names the other one. This
    // needs a file system that tells case apart; on another the second write would replace the
    // first file.
    const std::string upper = Write("ZEN.xml", Preset(""));
    // ExpectWarnings reads only the list of warnings, so the other fields of the case are left
    // empty.
    ExpectWarnings(Lint(lower), {"lower", "", "", {"\"ZEN.xml\" in the same folder differs only in case"}});
    ExpectWarnings(Lint(upper), {"upper", "", "", {"\"zen.xml\" in the same folder differs only in case"}});
}

// Linting every file of a large folder lists the folder once, not once per
// file, and still finds the one pair of names that differ only in case.
TEST_F(PresetLint, ManyFilesOfOneFolderListItOnce)
{
    constexpr int kFiles = 4000;
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(PresetsDir() / ("P" + std::to_string(i) + ".xml")) << Preset("");
    // Differs from P17.xml only in case. It is not linted itself, so the pair gives one warning
    // and not two.
    std::ofstream(PresetsDir() / "p17.xml") << Preset("");
    // Shared by all the calls below, so that a folder listed for the first file serves the others.
    // All files are written before the first lint, since a name added later would be absent from
    // the listing.
    FolderNames folders;
    LintOptions options;
    options.frames = 0;
    int caseWarnings = 0;
    for (int i = 0; i < kFiles; ++i) {
        const FileLint lint =
            LintPresetFile((PresetsDir() / ("P" + std::to_string(i) + ".xml")).string(), options, folders);
        // The presets are clean otherwise, so the sum over all 4000 files counts nothing but the
        // clash of names.
        caseWarnings += lint.report.Count(LintMessage::Warning);
    }
    EXPECT_EQ(folders.Listings(), 1);
    EXPECT_EQ(caseWarnings, 1);  // P17.xml and p17.xml
}

TEST_F(PresetLint, UnreadableFilesAreErrorsNotCrashes)
{
    // A folder whose name ends like a preset's, so that the suffix alone cannot make it pass for a
    // file.
    fs::create_directories(PresetsDir() / "Folder.xml");
    // A FIFO would block a reader that opens it for ever.
    ASSERT_EQ(mkfifo((PresetsDir() / "Pipe.xml").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {(PresetsDir() / "Folder.xml").string(), "is a folder"},
        {(PresetsDir() / "Absent.xml").string(), "is missing"},
        {Write("Empty.xml", ""), "is empty"},
        {(PresetsDir() / "Pipe.xml").string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileLint lint = Lint(c.path);
        EXPECT_EQ(lint.status, kLintUnreadable);
        // An ASSERT, because the next check takes the last message and there has to be one.
        ASSERT_EQ(lint.report.Count(LintMessage::Error), 1);
        EXPECT_NE(lint.report.messages.back().text.find(c.error), std::string::npos)
            << lint.report.messages.back().text;
    }
}

TEST_F(PresetLint, AHugeGeneratedFileGivesEachWarningWithoutStalling)
{
    // Fifty thousand nested elements, each with an unclosed key before the
    // one text at the end, which lies too deep for any of them: every key
    // tag is its own fault.
    constexpr int kElements = 50000;
    // Each turn adds 20 characters and two open elements, so the text grows to about a million
    // characters and a nesting of 100000. A lint that searched the rest of the document for every
    // tag would need billions of steps, and one that recursed for every level could run out of
    // stack.
    std::string text;
    for (int i = 0; i < kElements; ++i)
        text += "<screensaver><blob1>";
    text += "<x>" + std::string(1000, '1') + "</x>";
    // The 20 frames make sure that the simulation also copes with such a document.
    const FileLint lint = Lint(Write("Huge.xml", text), 20);
    EXPECT_EQ(lint.status, kLintWarnings);
    EXPECT_GT(lint.report.Count(LintMessage::Warning), kElements);
    int textless = 0;
    // rfind with position 0 can match only at the start, so this counts the messages that begin
    // with these words without searching through each text.
    for (const LintMessage& m : lint.report.messages)
        textless += m.text.rfind("blob1 has no text", 0) == 0;
    EXPECT_GT(textless, 0);
}

TEST_F(PresetLint, TexturesFolderComesFromThePresetPathOrTheOption)
{
    const std::string path = Write("Sky.xml", Preset("<cubemap>cube.dds</cubemap>"));
    EXPECT_EQ(Lint(path).status, kLintClean);

    LintOptions elsewhere;
    elsewhere.frames = 0;
    // The root itself has no cube.dds, only its textures folder does. The same preset that was
    // clean a moment ago now warns, which shows that the option wins over the folder derived from
    // the path.
    elsewhere.texturesDir = root;  // no cube.dds here
    EXPECT_EQ(LintPresetFile(path, elsewhere).status, kLintWarnings);

    // Outside an add-on's presets folder the lint cannot know the textures:
    // it says so and never reports the file clean.
    const fs::path loose = fs::path(root) / "Loose.xml";
    std::ofstream(loose) << Preset("<cubemap>nowhere.dds</cubemap>");
    const FileLint unchecked = Lint(loose.string());
    EXPECT_EQ(unchecked.status, kLintWarnings);
    ExpectWarnings(unchecked, {"loose", "", "", {"0: the textures could not be checked"}});
    LintOptions withTextures;
    withTextures.frames = 0;
    withTextures.texturesDir = TexturesDir().string();
    EXPECT_EQ(LintPresetFile(loose.string(), withTextures).status, kLintWarnings);  // nowhere.dds
    // Opening the stream again empties the file, so the same path now names a texture that exists.
    std::ofstream(loose) << Preset("<cubemap>cube.dds</cubemap>");
    EXPECT_EQ(LintPresetFile(loose.string(), withTextures).status, kLintClean);
}

// One look per ctest entry: each simulates thousands of frames.
class PresetLintShipped : public ::testing::TestWithParam<std::string> {};

TEST_P(PresetLintShipped, IsClean)
{
    // The default options are used, so a shipped preset is judged over the full default run, not
    // the shortened ones of the tests above.
    const FileLint lint = LintPresetFile(ShippedPresetPath(GetParam()).string(), LintOptions{});
    EXPECT_EQ(lint.status, kLintClean) << ::testing::PrintToString(Warnings(lint));
    // Checked separately, so that a lint that skipped the simulation cannot pass for one that
    // found nothing in it.
    EXPECT_TRUE(lint.simulated);
}

// Each preset becomes a test of its own. gtest wants the generated names to be unique and made of
// letters, digits and underscores, so ShippedPresetTestName must not give two presets the same
// name.
INSTANTIATE_TEST_SUITE_P(Collection, PresetLintShipped, ::testing::ValuesIn(ShippedPresetNames()),
                         ShippedPresetTestName);

namespace {

// The literal pass is the yardstick for the frame the lint reports; the fast one serves where
// several whole runs have to be probed.
enum class Pass { Literal, Fast };

// The first frame at which the polygoniser's mesh outgrows the store,
// stepping the time as the module's frames do; -1 when none does.
int FirstFullFrame(const std::string& path, int frames, Pass pass)
{
    // Builds its own module and steps through the frames itself, without calling the lint, so that
    // the lint's simulation is held against a separate count.
    ModuleState module;
    module.blobby = std::make_unique<Blobby>();
    module.blobby->blobCount = kMaxBlobs;
    // The defaults go in before the document, so that a key the preset leaves out keeps its
    // default and one it sets replaces it.
    ApplyDefaults(PresetTargetOf(module));
    LiteralXmlDocument document;
    // An EXPECT, since the function returns a value and an ASSERT would not compile here.
    EXPECT_EQ(document.LoadFromFile(path.c_str()), 0);
    ApplyPresetDocument(PresetTargetOf(module), document);
    double time = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        // Frame 0 is drawn at time 0, and the time moves on only after the check. Advancing it
        // first would put every reported frame one too early.
        module.blobby->Animate(time);
        if (pass == Pass::Literal)
            module.blobby->PolygoniseLiteral();
        else
            module.blobby->Polygonise();
        // triangleCount goes on counting when the store is full, while vertexCount stops, so only
        // the triangles show the overflow. With 32000 slots, 10666 triangles need 31998 and fit;
        // 10667 need 32001 and do not.
        if (module.blobby->triangleCount * 3 > kMaxMeshVertices)
            return frame;
        time = AdvancedTime(time, module.scene.globalSpeed);
    }
    return -1;
}

}  // namespace

TEST_F(PresetLint, SimulationFindsTheFirstFullFrameAndASmoothnessThatFits)
{
    // The default blobs at smoothness 64 fit at first and outgrow the store
    // a few dozen frames in.
    const std::string path = Write("Fine.xml", Preset("  <smoothness>64</smoothness>\n"));
    constexpr int kFrames = 40;
    const FileLint lint = Lint(path, kFrames);
    ASSERT_TRUE(lint.simulated);
    const SimulationResult& s = lint.simulation;
    const int expected = FirstFullFrame(path, kFrames, Pass::Literal);
    // Rules out both -1, no overflow at all, and 0, an overflow before anything has moved, so that
    // the lint has to step through real frames to find the answer.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(s.firstFullFrame, expected);
    // The simulation has to report the vertices the mesh would need, not the number the store
    // kept, which could never exceed the limit.
    EXPECT_GT(s.largestVertices, kMaxMeshVertices);
    ExpectWarnings(
        lint,
        {"full store", "", "", {"6: the mesh fills its 32000-vertex store at frame " + std::to_string(expected)}});

    // The suggestion is the largest smoothness that fits the whole run
    // (the fast pass's meshes are the literal pass's, as its own tests show).
    ASSERT_GT(s.suggestedSmoothness, 0);
    // Rewrites the probe preset for each smoothness and runs it over the same 40 frames; a
    // negative result means that no frame outgrew the store.
    const auto fitsAt = [&](int smoothness) {
        const std::string text = Preset("<smoothness>" + std::to_string(smoothness) + "</smoothness>");
        return FirstFullFrame(Write("Probe.xml", text), kFrames, Pass::Fast) < 0;
    };
    EXPECT_TRUE(fitsAt(s.suggestedSmoothness));
    // The next step up must fail, or the suggestion would be lower than it needs to be.
    EXPECT_FALSE(fitsAt(s.suggestedSmoothness + 1));
}

TEST_F(PresetLint, SimulationOfASmallPresetFindsNoFullStore)
{
    const FileLint lint = Lint(Write("Small.xml", Preset("<smoothness>24</smoothness>")), 200);
    ASSERT_TRUE(lint.simulated);
    EXPECT_EQ(lint.simulation.firstFullFrame, -1);
    // 0 means that there is nothing to suggest, because the preset's own smoothness already fits.
    EXPECT_EQ(lint.simulation.suggestedSmoothness, 0);
    // Without this a simulation that produced no mesh at all would also pass the checks for a
    // store that never fills.
    EXPECT_GT(lint.simulation.largestVertices, 0);
    EXPECT_LE(lint.simulation.largestVertices, kMaxMeshVertices);
    EXPECT_EQ(lint.status, kLintClean);
}

TEST_F(PresetLint, SimulationJudgesWhereTheBlobsAreInTheView)
{
    // One still blob; the field of view and the turn of the scene decide how
    // much of the picture it takes. The first element of a name counts, so a
    // case's own keys come first. The turned cases were held against the
    // host's captures on the device: a yaw of +45 degrees brings a blob left
    // of a narrow view into it, -45 degrees does not; a pitch of -45 degrees
    // brings one below the view into it, +45 degrees does not.
    const std::string still = "<numblobs>1</numblobs><worldrot>0 0 0</worldrot><globalspeed>0.01</globalspeed>";
    // An eighth of a full turn, pi / 4 in radians. Frame 0 is at time 0 and so not turned yet;
    // frame 1 is turned by 45 degrees. With two frames, a blob that turns into the view is outside
    // for one of them, and a blob that turns away is outside for both.
    const std::string quarterTurn = "<globalspeed>0.7853982</globalspeed>";  // 45 degrees a frame
    const struct {
        const char* what;
        std::string keys;
        int frames;
        // Expected numbers of frames: those in which no blob is in view, and those in which the
        // blobs fill the picture. A scene without blobs counts as outside in all 20 of its frames.
        int outside;
        int filling;
    } cases[] = {
        {"a wide view", "<fov>90</fov><blob1>0.5 0.5 0.5 0.3 0 0 0</blob1>", 20, 0, 0},
        {"a narrow view", "<fov>2</fov><blob1>0.5 0.5 0.5 0.3 0 0 0</blob1>", 20, 0, 20},
        {"a blob beside a narrow view", "<fov>5</fov><blob1>0.15 0.15 0.5 0.005 0 0 0</blob1>", 20, 20, 0},
        {"no blob at all", "<numblobs>0</numblobs>", 20, 20, 0},
        {"a yaw into the view",
         "<fov>20</fov><worldrot>1 0 0</worldrot>" + quarterTurn + "<blob1>0.2 0.5 0.5 0.05 0 0 0</blob1>", 2, 1, 0},
        {"a yaw away from it",
         "<fov>20</fov><worldrot>-1 0 0</worldrot>" + quarterTurn + "<blob1>0.2 0.5 0.5 0.05 0 0 0</blob1>", 2, 2, 0},
        {"a pitch into the view",
         "<fov>30</fov><worldrot>0 -1 0</worldrot>" + quarterTurn + "<blob1>0.5 0.2 0.5 0.05 0 0 0</blob1>", 2, 1, 0},
        {"a pitch away from it",
         "<fov>30</fov><worldrot>0 1 0</worldrot>" + quarterTurn + "<blob1>0.5 0.2 0.5 0.05 0 0 0</blob1>", 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's keys come before the common ones, because the first element of a name counts:
        // a quarter turn given there wins over the globalspeed of 0.01, and its worldrot over 0 0
        // 0.
        const std::string text = "<screensaver>" + c.keys + still +
                                 "<bgtopcolor>0 0 0</bgtopcolor><bgbottomcolor>0 0 0</bgbottomcolor></screensaver>";
        const FileLint lint = Lint(Write("View.xml", text), c.frames);
        // The counts below mean something only if the view was judged; left at zero they could
        // match a case that expects zero.
        ASSERT_TRUE(lint.simulation.viewJudged);
        EXPECT_EQ(lint.simulation.framesOutside, c.outside);
        EXPECT_EQ(lint.simulation.framesFilling, c.filling);
    }
}

TEST(PresetLintCommand, OptionsFilesAndUsageErrors)
{
    const struct {
        // The arguments without the program's name, which the loop puts in front. In one case "--"
        // ends the options, so the "--help" after it is taken as a file name.
        std::vector<const char*> args;
        std::vector<std::string> files;
        int frames;
        LintVerbosity verbosity;
        bool help;
        std::string error;
    } cases[] = {
        {{"a.xml", "b.xml"}, {"a.xml", "b.xml"}, kDefaultSimulationFrames, LintVerbosity::Normal, false, ""},
        {{"--help"}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, true, ""},
        {{"-q", "--frames", "0", "a.xml"}, {"a.xml"}, 0, LintVerbosity::Quiet, false, ""},
        {{"-v", "--", "--help"}, {"--help"}, kDefaultSimulationFrames, LintVerbosity::Verbose, false, ""},
        {{}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, false, "no preset file given"},
        {{"--frames"}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, false, "needs a value"},
        {{"--frames", "-1", "a.xml"}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, false, "bad frame count"},
        {{"--frames", "2k", "a.xml"}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, false, "bad frame count"},
        {{"--frmaes", "9", "a.xml"}, {}, kDefaultSimulationFrames, LintVerbosity::Normal, false, "unknown option"},
    };
    for (const auto& c : cases) {
        // main's argv is not const, so the casts are needed to build one from literals. The parser
        // must not write to these strings, and it has to go by the count, since this vector has no
        // null pointer at its end.
        std::vector<char*> argv{const_cast<char*>("preset-lint")};
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const LintCommand command = ParseLintCommand(static_cast<int>(argv.size()), argv.data());
        // An empty expected text is found in any string, so this line alone would accept an
        // unexpected error; the next one requires that an error appears exactly when the case
        // names one.
        EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
        EXPECT_EQ(command.error.empty(), c.error.empty()) << command.error;
        // For a usage error only the message counts; the other expected values of such a row are
        // fillers and are not compared.
        if (!c.error.empty())
            continue;
        EXPECT_EQ(command.files, c.files);
        EXPECT_EQ(command.options.frames, c.frames);
        EXPECT_EQ(command.verbosity, c.verbosity);
        EXPECT_EQ(command.help, c.help);
    }
}
