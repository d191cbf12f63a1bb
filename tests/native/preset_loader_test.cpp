/*
 * Checks how preset text becomes module state, from single values up to whole files. The value
 * tests call the parsers directly. The fixture tests fill a ModuleState with defaults, apply a
 * document or a selected preset file, and compare fields or a text snapshot of the state. A
 * randomised test runs the loader's walk and a plain reference walk over the same document and
 * requires equal results. Modules need their base path and blob storage set up before defaults are
 * applied.
 */
#include "addon/module_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "addon/module_state.h"
#include "presets/preset_values.h"
#include "tests/native/temp_addon_dir.h"
#include "tests/support/literal_xml_document.h"
#include "tests/support/preset_walk_check.h"

namespace {

const std::string kLoaderData = std::string(GLOMERA_TEST_DATA_DIR) + "/loader";

// The base path must be set before the defaults are applied, because the default texture paths
// begin with it. Describe dereferences blobby, so a module has to pass through here first.
void MakeModule(ModuleState& module, const std::string& basePath)
{
    module.basePath = basePath;
    module.blobby = std::make_unique<Blobby>();
    module.blobby->blobCount = kMaxBlobs;
}

// Leaves a catalogue of exactly one entry, so index 0 is the preset and any other index is out of
// range.
void Select(ModuleState& module, const char* preset)
{
    module.presetSetting.ClearEntries();
    module.presetSetting.AddEntry(preset);
    module.presetSetting.current = 0;
}

// Every parameter a preset can set, floats by their exact bits, so that two
// states compare equal only when they are the same.
std::string Describe(const ModuleState& module)
{
    std::string out;
    auto add = [&out](const char* name, float v) {
        char line[64];
        // %a prints a float exactly in hexadecimal, so neighbouring values stay distinct and -0
        // differs from 0. Comparing text also lets a NaN match a NaN, which == on the floats would
        // not.
        std::snprintf(line, sizeof line, "%s=%a ", name, static_cast<double>(v));
        out += line;
    };
    auto addVec = [&add](const char* name, const Vec3& v) {
        add(name, v.x);
        add(name, v.y);
        add(name, v.z);
    };
    const SceneParams& s = module.scene;
    const Blobby& b = *module.blobby;
    add("fov", s.fov);
    add("aspect", s.aspectRatio);
    addVec("rot", s.worldRotation);
    add("speed", s.globalSpeed);
    add("move", b.moveScale);
    add("threshold", b.threshold);
    add("cell", b.cellSize);
    // Goes through the whole blob storage rather than the first blobCount entries, so a stray
    // write to an unused blob still shows up in the comparison.
    for (const BlobParams& blob : b.blobs) {
        addVec("pos", blob.position);
        add("strength", blob.strength);
        addVec("blobspeed", blob.speed);
    }
    // The bars between the paths keep characters that moved from the end of one path to the start
    // of the next from producing the same text.
    out += "cube=" + std::to_string(s.showCube) + " blend=" + std::to_string(s.blendStyle) +
           " top=" + std::to_string(s.bgTopColour) + " bottom=" + std::to_string(s.bgBottomColour) +
           " count=" + std::to_string(b.blobCount) + " res=" + std::to_string(b.resolution) + " maps=" + s.cubeMapPath +
           "|" + s.diffuseMapPath + "|" + s.specularMapPath;
    return out;
}

// The walk as the reader's own operations give it: each "screensaver" tag,
// each key by a fresh FindChild, its text by TextAt.
void ApplyLiterally(ModuleState& module, LiteralXmlDocument& document)
{
    // Each position found is passed back in to continue the scan, and a result of zero or less
    // ends it.
    for (int32_t pos = document.NextTagPosition(0); pos > 0; pos = document.NextTagPosition(pos)) {
        const char* name = document.TagNameAt(pos);
        if (name == nullptr || !EqualsIgnoringCase(name, "screensaver"))
            continue;
        // Keys are applied in table order within an element, whatever their order in the document.
        // Elements are taken in document order, so a later one overwrites an earlier one.
        for (int key = 0; key < kPresetKeyCount; ++key) {
            const int32_t p = document.FindChild(pos, kPresetKeys[key].name);
            if (p != 0)
                ApplyPresetKey(PresetTargetOf(module), key, document.TextAt(p));
        }
    }
}

class PresetLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeModule(module, kLoaderData);
        ApplyDefaults(PresetTargetOf(module));
        defaults = Describe(module);
    }

    // The module is not rebuilt between calls, so a test that loads twice can see what the first
    // preset leaves behind.
    void Load(const char* preset)
    {
        Select(module, preset);
        LoadSelectedPreset(module);
    }

    // Defaults, then the document given as text.
    void Apply(const std::string& text)
    {
        // Parsing from a string bypasses the preset catalogue and the file system, so tests can
        // spell out small documents in place.
        LiteralXmlDocument document;
        document.LoadFromString(text.c_str());
        ApplyDefaults(PresetTargetOf(module));
        ApplyPresetDocument(PresetTargetOf(module), document);
    }

    ModuleState module;
    std::string defaults;
};

}  // namespace

// The whole text is compared without regard to case. A trailing blank is enough to make it false,
// and so is a nonzero number such as 1.
TEST(PresetValues, ShowCubeIsTrueOnlyForTheWordTrue)
{
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"TRUE", true},   {"True", true},   {"1", false},
        {"yes", false}, {"false", false}, {"true ", false}, {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFlag(text), expected) << '"' << text << '"';
}

TEST(PresetValues, ColourKeepsTheLowEightBitsOfEachChannel)
{
    // Results are laid out as 0xFFRRGGBB. 300 is 0x12C and keeps 0x2C, while 256 gives 00 and -1
    // gives FF. A comma stops the reading, so "1,2,3" sets red and leaves the other channels 0.
    // Numbers too large for 32 bits are held at the limits first: INT32_MAX ends in FF and
    // INT32_MIN in 00.
    const std::pair<const char*, uint32_t> cases[] = {
        {"255 128 0", 0xFFFF8000u}, {"300 0 0", 0xFF2C0000u},
        {"256 -1 0", 0xFF00FF00u},  {"\t1\r\n2   3", 0xFF010203u},
        {"1 2", 0xFF010200u},       {"1,2,3", 0xFF010000u},
        {"", 0xFF000000u},          {"99999999999 0 -99999999999", 0xFFFF0000u},
    };
    for (const auto& [text, expected] : cases) {
        // Starts from a nonzero pattern so that a channel the parser failed to write would be
        // noticed.
        uint32_t colour = 0x12345678u;
        ParseColour(colour, text);
        EXPECT_EQ(colour, expected) << '"' << text << '"';
    }
}

TEST(PresetValues, VectorAndBlobWriteEveryComponent)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        Vec3 expected;
    } cases[] = {
        {"1 2 3", {1, 2, 3}}, {"  -1.5\t2e1\n0.25 trailing", {-1.5f, 20, 0.25f}},
        {"1 2", {1, 2, 0}},   {"1.5,2,3", {1.5f, 0, 0}},
        {"", {0, 0, 0}},      {"1e39 -inf 0", {inf, -inf, 0}},
    };
    // The vector starts at 7 in each component, so an expected 0 proves that missing numbers are
    // written as zero rather than skipped. 1e39 exceeds the float range and becomes infinity.
    for (const Case& c : cases) {
        Vec3 v = {7, 7, 7};
        ParseVector3(v, c.text);
        EXPECT_EQ(v.x, c.expected.x) << c.text;
        EXPECT_EQ(v.y, c.expected.y) << c.text;
        EXPECT_EQ(v.z, c.expected.z) << c.text;
    }
    // NaN compares unequal to itself, so it cannot go in the table above and needs isnan.
    Vec3 v = {};
    ParseVector3(v, "nan 0 0");
    EXPECT_TRUE(std::isnan(v.x));

    // Seven numbers fill position, strength and speed in that order. The second parse reuses the
    // filled blob: "0.5 0.5" supplies x and y, and the leftovers from the first parse must turn to
    // zero.
    BlobParams blob = {{9, 9, 9}, 9, {9, 9, 9}};
    ParseBlob(blob, "0.1 0.2 0.3 0.4 5 6 7");
    EXPECT_EQ(blob.position.z, 0.3f);
    EXPECT_EQ(blob.strength, 0.4f);
    EXPECT_EQ(blob.speed.x, 5.0f);
    EXPECT_EQ(blob.speed.z, 7.0f);
    ParseBlob(blob, "0.5 0.5");
    EXPECT_EQ(blob.position.y, 0.5f);
    EXPECT_EQ(blob.position.z, 0.0f);
    EXPECT_EQ(blob.strength, 0.0f);
    EXPECT_EQ(blob.speed.z, 0.0f);
}

TEST(PresetValues, SingleNumbersReadLikeAtofAndAtoi)
{
    EXPECT_EQ(ParseFloat("  45deg"), 45.0f);
    EXPECT_EQ(ParseFloat("x"), 0.0f);
    EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ParseFloat("nan")));
    // atof's double, then rounded to float.
    EXPECT_EQ(ParseFloat("1.33"), static_cast<float>(1.33));

    // Reading stops at the first character that cannot belong to an integer, so "3.9" gives 3.
    // Out-of-range values are held at the 32-bit limits instead of wrapping.
    const std::pair<const char*, int32_t> ints[] = {
        {"12abc", 12},
        {" -7", -7},
        {"x", 0},
        {"", 0},
        {"3.9", 3},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
}

TEST_F(PresetLoader, NothingSelectedLeavesTheDefaults)
{
    // Describe includes the speed, so this must equal the value in the snapshot taken by SetUp for
    // the comparisons below to hold.
    module.scene.globalSpeed = 0.01f;
    LoadSelectedPreset(module);  // empty catalogue
    EXPECT_EQ(Describe(module), defaults);

    Select(module, "two_elements");
    // With a single entry, 1 is just past the end; -1 below covers the other side.
    module.presetSetting.current = 1;
    LoadSelectedPreset(module);
    EXPECT_EQ(Describe(module), defaults);
    module.presetSetting.current = -1;
    LoadSelectedPreset(module);
    EXPECT_EQ(Describe(module), defaults);

    Load("missing");
    EXPECT_EQ(Describe(module), defaults);
    EXPECT_EQ(module.scene.globalSpeed, 0.01f);
}

TEST_F(PresetLoader, LaterElementsOverrideEarlierOnes)
{
    Load("two_elements");
    const SceneParams& s = module.scene;
    EXPECT_EQ(s.fov, 60.0f);
    EXPECT_EQ(s.blendStyle, 4);
    EXPECT_EQ(s.cubeMapPath, kLoaderData + "/resources/textures/first.dds");
    EXPECT_EQ(s.aspectRatio, 1.5f);             // nested one level deeper
    EXPECT_EQ(module.blobby->moveScale, 0.9f);  // inside a comment
    // The diffuse path keeps its default name although the cube map is now first.dds; it is not
    // derived from the new cube map name.
    EXPECT_EQ(s.diffuseMapPath, kLoaderData + "/resources/textures/cube_diffuse.dds");
}

TEST_F(PresetLoader, EveryKeyReachesItsTarget)
{
    Load("all_keys");
    const SceneParams& s = module.scene;
    const Blobby& b = *module.blobby;
    EXPECT_EQ(s.fov, 60.0f);
    EXPECT_EQ(s.aspectRatio, 1.78f);
    EXPECT_FALSE(s.showCube);
    EXPECT_EQ(s.bgTopColour, 0xFF0A141Eu);
    EXPECT_EQ(s.bgBottomColour, 0xFFC86432u);
    EXPECT_EQ(s.globalSpeed, 0.02f);
    EXPECT_EQ(s.worldRotation.y, 0.2f);
    EXPECT_EQ(b.blobCount, 4);
    EXPECT_EQ(s.cubeMapPath, kLoaderData + "/resources/textures/sky.dds");
    EXPECT_EQ(s.diffuseMapPath, kLoaderData + "/resources/textures/sky_diffuse.dds");
    EXPECT_EQ(s.specularMapPath, kLoaderData + "/resources/textures/sky_specular.dds");
    EXPECT_EQ(s.blendStyle, 4);
    EXPECT_EQ(b.moveScale, 0.25f);
    EXPECT_EQ(b.resolution, 40);
    // The cell size follows the resolution as its reciprocal, here 1/40 = 0.025, so the two must
    // change together.
    EXPECT_EQ(b.cellSize, 1.0f / 40.0f);
    EXPECT_EQ(b.threshold, 20.0f);
    // Blob keys count from one and the storage from zero: blob1 fills blobs[0] and blob5 fills
    // blobs[4].
    EXPECT_EQ(b.blobs[0].speed.z, 3.0f);
    EXPECT_EQ(b.blobs[1].position.z, 0.6f);
    EXPECT_EQ(b.blobs[4].speed.z, -2.0f);
}

// Resetting these values at the start of a load would break this test. Loading a preset that has
// no file must leave them alone too.
TEST_F(PresetLoader, SpeedColoursAndCountCarryOverToTheNextPreset)
{
    Load("speed_and_colours");
    Load("plain");
    EXPECT_EQ(module.scene.fov, 50.0f);
    EXPECT_EQ(module.scene.globalSpeed, 0.05f);
    EXPECT_EQ(module.scene.bgTopColour, 0xFFFF8000u);
    EXPECT_EQ(module.scene.bgBottomColour, 0xFF000040u);
    EXPECT_EQ(module.blobby->blobCount, 3);
    Load("missing");
    EXPECT_EQ(module.scene.globalSpeed, 0.05f);
    EXPECT_EQ(module.blobby->blobCount, 3);
}

// Only the upper end is limited. Zero and negative values pass through unchanged, so code that
// reads the count or resolution can meet them.
TEST_F(PresetLoader, CountAndResolutionAreHeldAtTheirCapacities)
{
    struct Case {
        const char* key;
        const char* text;
        int expected;
    } cases[] = {
        {"numblobs", "9", kMaxBlobs},
        {"numblobs", "5", 5},
        {"numblobs", "0", 0},
        {"numblobs", "-2", -2},
        {"numblobs", "99999999999", kMaxBlobs},
        {"smoothness", "500", kMaxResolution},
        {"smoothness", "128", 128},
        {"smoothness", "0", 0},
        {"smoothness", "-3", -3},
    };
    for (const Case& c : cases) {
        Apply(std::string("<screensaver><") + c.key + ">" + c.text + "</" + c.key + "></screensaver>");
        const Blobby& b = *module.blobby;
        // The key is wrapped in std::string because == on two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(std::string(c.key) == "numblobs" ? b.blobCount : b.resolution, c.expected) << c.key << " " << c.text;
    }
}

TEST_F(PresetLoader, RefusedTextureNamesKeepThePath)
{
    // The first two names are refused, one for climbing out of the directory and one for its
    // scheme, so those defaults stay. The third is accepted as written, trailing blank included.
    Apply(
        "<screensaver><cubemap>../../etc/cube.dds</cubemap>"
        "<diffusecubemap>special://home/x.dds</diffusecubemap>"
        "<specularcubemap>night.dds </specularcubemap></screensaver>");
    EXPECT_EQ(module.scene.cubeMapPath, kLoaderData + "/resources/textures/cube.dds");
    EXPECT_EQ(module.scene.diffuseMapPath, kLoaderData + "/resources/textures/cube_diffuse.dds");
    EXPECT_EQ(module.scene.specularMapPath, kLoaderData + "/resources/textures/night.dds ");
}

TEST_F(PresetLoader, KeyWithoutTextCountsAsMissing)
{
    Apply("<screensaver><fov>10</fov></screensaver><screensaver><fov></fov></screensaver>");
    EXPECT_EQ(module.scene.fov, 10.0f);
    // The empty fov is followed by more text here, so the lookup runs on to the 1.5 of the next
    // key and both fields receive it. In the document above nothing follows the empty fov, so the
    // earlier 10 stays.
    Apply("<screensaver><fov></fov><aspectratio>1.5</aspectratio></screensaver>");
    EXPECT_EQ(module.scene.fov, 1.5f);
    EXPECT_EQ(module.scene.aspectRatio, 1.5f);
}

TEST_F(PresetLoader, AbsurdNumbersDoNotCrash)
{
    Apply(
        "<screensaver><fov>1e39</fov><aspectratio>nan</aspectratio><movescale>-inf</movescale>"
        "<blob1>nan nan nan 1e39 inf -inf 1e-50</blob1><worldrot>1e400</worldrot>"
        "<blendstyle>-99999999999</blendstyle></screensaver>");
    EXPECT_EQ(module.scene.fov, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(module.scene.aspectRatio));
    EXPECT_EQ(module.scene.blendStyle, INT32_MIN);
    // The seventh number, 1e-50, is below the smallest float and rounds to zero.
    EXPECT_EQ(module.blobby->blobs[0].speed.z, 0.0f);
}

// Random documents built from the pieces the scanning rules react to; the
// one-pass index must answer exactly what the reader's own scans answer, and
// the loader must end in the state the literal walk leaves.
TEST_F(PresetLoader, FastWalkMatchesTheLiteralWalk)
{
    const std::vector<std::string> pieces = {
        "<screensaver>",
        "<ScreenSaver a='>'>",
        "</screensaver>",
        "<xscreensaver>",
        "<screensaver/>",
        "<fov>",
        "</fov>",
        "<FOV>",
        "<fov />",
        "<fov/>",
        "<aspectratio>",
        "</aspectratio>",
        "<numblobs>",
        "<smoothness>",
        "<blob1>",
        "<cubemap>",
        "<showcube>",
        "</showcube>",
        "<!-- ",
        " -->",
        "<!--<fov>",
        "<>",
        "< >",
        "<" + std::string(40, 'n') + ">",
        "</",
        "45",
        " 1.5 ",
        "2 3 4",
        "true",
        "../x.dds",
        "x",
        "\r\n",
        "\t",
        " ",
        "<",
        ">",
        "/",
        std::string(1030, 't'),
    };
    // The fixed seed makes a failing round repeatable. The raw generator output is taken modulo
    // the range because the standard fixes that sequence, whereas the library's distributions may
    // differ between implementations. Adding or removing a piece changes the documents produced.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const size_t piece = random() % pieces.size();
            // The long text only now and then, to keep documents small.
            if (pieces[piece].size() > 1000 && random() % 8 != 0)
                continue;
            text += pieces[piece];
        }
        LiteralXmlDocument document;
        document.LoadFromString(text.c_str());
        // An empty string means that both scans agree. Checking this before the states reports a
        // scanning mismatch directly, together with the document that caused it.
        ASSERT_EQ(FindWalkDisagreement(document), "") << text;

        // Both modules are built anew in each round because speed, colours and count can outlive a
        // load, and leftovers from an earlier document would blur the comparison.
        ModuleState literal;
        MakeModule(literal, kLoaderData);
        ApplyDefaults(PresetTargetOf(literal));
        ApplyLiterally(literal, document);
        ModuleState fastWalk;
        MakeModule(fastWalk, kLoaderData);
        ApplyDefaults(PresetTargetOf(fastWalk));
        ApplyPresetDocument(PresetTargetOf(fastWalk), document);
        ASSERT_EQ(Describe(fastWalk), Describe(literal)) << text;
    }
}

class PresetLoaderFiles : public TempAddonDir {
protected:
    void Write(const char* preset, const std::string& content)
    {
        // An output stream does not create missing directories, so they must exist before the file
        // is opened.
        std::filesystem::create_directories(PresetsDir());
        // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end
        // of the statement, so the content is complete before a test loads it.
        std::ofstream(PresetsDir() / (std::string(preset) + ".xml"), std::ios::binary) << content;
    }
};

TEST_F(PresetLoaderFiles, HundredThousandNestedElementsLoad)
{
    // The elements are never closed, so the keys lie 100000 levels deep. A walk that recursed per
    // level could exhaust the stack, and one that rescanned the rest for each element would take
    // quadratic time.
    std::string content;
    for (int i = 0; i < 100000; ++i)
        content += "<screensaver>";
    content += "<fov>12</fov><smoothness>20</smoothness><blob5>0.1 0.2 0.3 0.4 1 2 3</blob5>";
    Write("nested", content);

    ModuleState module;
    MakeModule(module, root);
    Select(module, "nested");
    LoadSelectedPreset(module);
    EXPECT_EQ(module.scene.fov, 12.0f);
    EXPECT_EQ(module.blobby->resolution, 20);
    EXPECT_EQ(module.blobby->blobs[4].speed.z, 3.0f);
}

TEST_F(PresetLoaderFiles, EmptyFileLeavesTheDefaults)
{
    Write("empty", "");
    ModuleState module;
    MakeModule(module, root);
    // The snapshot is taken from this module because its texture paths contain the temporary root.
    ApplyDefaults(PresetTargetOf(module));
    const std::string defaults = Describe(module);
    Select(module, "empty");
    LoadSelectedPreset(module);
    EXPECT_EQ(Describe(module), defaults);
}
