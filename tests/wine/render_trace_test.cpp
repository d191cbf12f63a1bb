// The device calls of Activate, of one frame and of Stop, through the call
// trace, line by line against the tables they follow: for the skybox and the
// gradient, and for blend styles 1 (disable) and 7 (add).
#include <d3dx9.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "addon/fp_environment.h"
#include "host/trace/device_trace.h"
#include "render/skybox.h"
#include "render_fixture.h"
#include "trace_lines.h"

namespace {

// The byte counts of the three default cube maps, as the loader reads them.
unsigned DefaultMapBytes(int index)
{
    // In loading order: environment, diffuse, specular. The index must be 0 to 2 and is not
    // checked.
    static const char* const kNames[3] = {"cube.dds", "cube_diffuse.dds", "cube_specular.dds"};
    // Measured in the source tree rather than through TexturePath, whose files the tests remove
    // and overwrite.
    return static_cast<unsigned>(
        std::filesystem::file_size(std::filesystem::path(SourceDir()) / "resources" / "textures" / kNames[index]));
}

// Nine significant digits are enough to tell any two floats apart, so equal text means equal
// values. The nearest float to -0.8 prints as -0.800000012, which is how it stands in the expected
// LookAt line.
std::string Float(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Writes the sixteen values row by row with a space before each, the first included, so the result
// can be appended straight to a call such as "SetTransform 256".
std::string Matrix(const D3DXMATRIX& m)
{
    std::string text;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            text += " " + Float(m.m[row][column]);
    return text;
}

// The transforms of a frame at `time` with the default view, computed
// while no trace is alive, so that they leave no lines, and in the module's
// floating-point environment: the device left the x87 unit at 24 bits, and
// D3DX's sines and cosines differ in the last bits with it.
struct FrameMatrices {
    std::string world, view, projection;
};

FrameMatrices MatricesFor(float time)
{
    ModuleFpEnvironment environment;
    D3DXMATRIX world, view, projection;
    // The angles must be formed as FrameLines prints them: at time 2 they are yaw 2, pitch 1 and
    // roll 0.5.
    D3DXMatrixRotationYawPitchRoll(&world, 1.0f * time, 0.5f * time, 0.25f * time);
    const D3DXVECTOR3 eye(0.0f, 0.0f, -0.8f), target(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &target, &up);
    // 45 degrees times 0.017453292 gives the 0.785398185 radians of the expected projection line.
    D3DXMatrixPerspectiveFovLH(&projection, 45.0f * 0.017453292f, 1.33f, 0.05f, 100.0f);
    return {Matrix(world), Matrix(view), Matrix(projection)};
}

// Puts the entry name and a space before each call, the form the trace lines have and the prefix
// LinesOf selects by.
void Append(std::vector<std::string>& lines, const char* entry, std::initializer_list<std::string> calls)
{
    for (const std::string& call : calls)
        lines.push_back(std::string(entry) + " " + call);
}

// Activate's device set-up, for the textures that load (null: refused or
// missing, so no loader line). Handles are numbered in creation order.
std::vector<std::string> ActivateLines(const bool loads[3])
{
    std::vector<std::string> lines;
    // The mesh buffer comes first and so is vb1. Its vertex format 338 is position, normal,
    // diffuse colour and one texture coordinate pair, 36 bytes, so 1152000 bytes hold 32000
    // vertices.
    Append(lines, "Activate",
           {Rs(D3DRS_CULLMODE, D3DCULL_CCW), Rs(D3DRS_LIGHTING, FALSE), Rs(D3DRS_ZENABLE, D3DZB_TRUE),
            Rs(D3DRS_ALPHABLENDENABLE, FALSE), Rs(D3DRS_NORMALIZENORMALS, FALSE),
            "CreateVertexBuffer 1152000 0 338 0 -> vb1", Ss(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR),
            Ss(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), Ss(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR),
            Ss(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR)});
    // Advances only for a map that loads, so ids have no gaps: with {false, true, false} the
    // diffuse map is tex1, not tex2.
    int texture = 0;
    for (int i = 0; i < 3; ++i)
        if (loads[i])
            Append(lines, "Activate",
                   {"D3DXCreateCubeTextureFromFileInMemory " + std::to_string(DefaultMapBytes(i)) + " -> tex" +
                    std::to_string(++texture) + " hr=0x00000000"});
    // Made after the textures but numbered among the buffers, hence vb2. Format 18 is position and
    // normal, 24 bytes, and 576 / 24 gives 24 vertices, four for each cube face.
    Append(lines, "Activate", {"CreateVertexBuffer 576 0 18 0 -> vb2", "Lock vb2 0 576 0", "Unlock vb2"});
    return lines;
}

// The first members are chosen by the test, but vertexCount and triangles are known only once the
// frame has run. TracedRun fills them in, so FrameLines must be called after it.
struct FrameSetting {
    bool showCube;
    int blendStyle;
    float time;
    std::string environment, diffuse, specular;  // texture ids or "null"
    std::string backgroundVertices;              // the quad as the trace prints it
    int vertexCount, triangles;                  // the mesh this frame built
};

// Builds the frame in three parts: shared state and transforms, then either the skybox or the
// gradient, then the blob pass. The order is part of the expectation, because the lines are
// compared by position.
std::vector<std::string> FrameLines(const FrameSetting& f)
{
    // Calls D3DX itself, so FrameLines may run only after TracedRun has returned and its trace is
    // gone.
    const FrameMatrices m = MatricesFor(f.time);
    std::vector<std::string> lines;
    // Clear flag 2 is the depth buffer alone. The colour target is not cleared, so the background
    // pass has to cover the whole frame. The world matrix also goes to transforms 16 and 17, the
    // texture matrices of stages 0 and 1.
    Append(lines, "RenderFrame",
           {"Clear 0 2 0x00000000 1 0",
            Rs(D3DRS_ALPHABLENDENABLE, FALSE),
            Rs(D3DRS_LIGHTING, FALSE),
            Rs(D3DRS_AMBIENT, 0xFFFFFFFF),
            Rs(D3DRS_NORMALIZENORMALS, FALSE),
            Rs(D3DRS_ZENABLE, D3DZB_TRUE),
            Rs(D3DRS_ZWRITEENABLE, TRUE),
            Rs(D3DRS_ZFUNC, D3DCMP_LESS),
            Rs(D3DRS_FILLMODE, D3DFILL_SOLID),
            "SetPixelShader null",
            "SetVertexShader null",
            "D3DXMatrixRotationYawPitchRoll " + Float(1.0f * f.time) + " " + Float(0.5f * f.time) + " " +
                Float(0.25f * f.time),
            "SetTransform 256" + m.world,
            "D3DXMatrixLookAtLH 0 0 -0.800000012 0 0 0 0 1 0",
            "SetTransform 2" + m.view,
            "D3DXMatrixPerspectiveFovLH 0.785398185 1.33000004 0.0500000007 100",
            "SetTransform 3" + m.projection,
            "SetTexture 0 " + f.environment,
            "SetTexture 1 null",
            Tss(1, D3DTSS_COLOROP, D3DTOP_DISABLE),
            Tss(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
            "SetTransform 16" + m.world,
            "SetTransform 17" + m.world});
    // The eye is inside the cube, so the skybox culls the opposite winding to the blob. Each face
    // is a strip of four vertices and two triangles, which is why the draws start at 0, 4, 8 and
    // so on up to 20. The gradient instead unbinds the environment map set above and disables the
    // stages, leaving the vertex colours. Its quad lies at z = 0, so with depth on it would write
    // the nearest depth and hide the blob; depth is switched back on after it.
    if (f.showCube)
        Append(lines, "RenderFrame",
               {Rs(D3DRS_CULLMODE, D3DCULL_CW), Tss(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
                Tss(0, D3DTSS_COLORARG1, D3DTA_TEXTURE), Tss(0, D3DTSS_COLORARG2, D3DTA_CURRENT),
                Tss(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3),
                Tss(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION), Tss(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
                Ss(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), Ss(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP), "SetFVF 18",
                "SetStreamSource 0 vb2 0 24", "DrawPrimitive 5 0 2", "DrawPrimitive 5 4 2", "DrawPrimitive 5 8 2",
                "DrawPrimitive 5 12 2", "DrawPrimitive 5 16 2", "DrawPrimitive 5 20 2"});
    else
        Append(lines, "RenderFrame",
               {Rs(D3DRS_CULLMODE, D3DCULL_CCW), "SetTexture 0 null", "SetTexture 1 null",
                Tss(0, D3DTSS_COLOROP, D3DTOP_DISABLE), Tss(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
                Tss(1, D3DTSS_COLOROP, D3DTOP_DISABLE), Tss(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
                Rs(D3DRS_ZENABLE, D3DZB_FALSE), "SetFVF 68", "DrawPrimitiveUP 5 2 20 " + f.backgroundVertices,
                Rs(D3DRS_ZENABLE, D3DZB_TRUE)});
    // Culling goes back to counter-clockwise, undoing the skybox's setting. blendStyle is passed
    // on unchanged as the colour operation of stage 1, and the specular map is bound there even
    // when style 1 disables the stage. The lock covers just the vertices this frame built, at 36
    // bytes each: 300 vertices lock 10800 bytes. Primitive type 4 is a triangle list.
    Append(lines, "RenderFrame",
           {"SetTexture 0 " + f.diffuse,
            "SetTexture 1 " + f.specular,
            Rs(D3DRS_CULLMODE, D3DCULL_CCW),
            Tss(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR),
            Tss(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3),
            Tss(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
            Tss(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
            Tss(0, D3DTSS_COLORARG2, D3DTA_CURRENT),
            Tss(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
            Ss(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP),
            Ss(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP),
            Tss(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3),
            Tss(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR),
            Tss(1, D3DTSS_COLOROP, static_cast<DWORD>(f.blendStyle)),
            Tss(1, D3DTSS_COLORARG1, D3DTA_TEXTURE),
            Tss(1, D3DTSS_COLORARG2, D3DTA_CURRENT),
            Tss(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
            Ss(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP),
            Ss(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP),
            Tss(2, D3DTSS_COLOROP, D3DTOP_DISABLE),
            Tss(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
            "Lock vb1 0 " + std::to_string(f.vertexCount * 36) + " 0",
            "Unlock vb1",
            "SetStreamSource 0 vb1 0 36",
            "SetFVF 338",
            "DrawPrimitive 4 0 " + std::to_string(f.triangles)});
    return lines;
}

// Keeps the trace order. The space is part of the comparison, so an entry whose name merely begins
// with the wanted one does not match.
std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& entry)
{
    std::vector<std::string> selected;
    for (const std::string& line : lines)
        if (line.compare(0, entry.size() + 1, entry + " ") == 0)
            selected.push_back(line);
    return selected;
}

void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    const size_t common = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < common; ++i)
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "line " << i << "\n  actual:   " << actual[i] << "\n  expected: " << expected[i];
            return;  // one difference shifts everything after it
        }
    for (size_t i = common; i < actual.size(); ++i)
        ADD_FAILURE() << "extra line " << i << ": " << actual[i];
    for (size_t i = common; i < expected.size(); ++i)
        ADD_FAILURE() << "missing line " << i << ": " << expected[i];
}

// Fixes the drawing area at 64 by 48, from which the 63.5 and 47.5 of the expected quad follow.
// TracedRun must leave props_ pointing at the real device again, because the tracing device ends
// with its trace.
class RenderTrace : public RenderTest {
protected:
    // A null name gives the handle of the process's executable, so the D3DX functions it imports
    // are logged beside the device calls. Done once, before the first test of the suite.
    static void SetUpTestSuite() { TraceModuleImports(GetModuleHandleA(nullptr)); }

    void SetUp() override
    {
        RenderTest::SetUp();
        props_.width = 64;
        props_.height = 48;
    }

    // Create, Activate, one frame at time 2 and Stop, through a fresh trace.
    std::vector<std::string> TracedRun(bool showCube, int blendStyle, FrameSetting& frame)
    {
        // A new trace for each run starts the handle numbers afresh, so every run can expect tex1
        // and vb1.
        DeviceTrace trace(device_);
        props_.device = trace.Device();
        SetTraceEntry("Create");
        // The callback runs between Create and Activate, which makes it the place to switch the
        // entry name as well as to set the colours the quad is built from.
        StartRun([] {
            gModule.scene.bgTopColour = 0xFF102030;
            gModule.scene.bgBottomColour = 0x00405060;
            SetTraceEntry("Activate");
        });
        gModule.scene.showCube = showCube;
        gModule.scene.blendStyle = blendStyle;
        // Must equal the time in the caller's FrameSetting, since FrameLines derives the expected
        // matrices from that one.
        gModule.time = 2.0f;
        SetTraceEntry("RenderFrame");
        // Called directly rather than through Frame(), so that one call of the callback is what
        // stands under this entry.
        callbacks_.RenderFrame();
        // The counts have to be read before Stop, which empties gModule.blobby.
        frame.vertexCount = gModule.blobby->vertexCount;
        // Caps the count at the whole triangles the vertices allow: 100 triangles with 270
        // vertices would be expected as a draw of 90.
        frame.triangles = std::min(gModule.blobby->triangleCount, frame.vertexCount / 3);
        skyboxBytes_ = trace.LastUnlockedBytes("vb2");
        SetTraceEntry("Stop");
        Stop();
        // Lines logged from here on fall under an entry that no test selects.
        SetTraceEntry("-");
        props_.device = device_;
        return trace.Lines();
    }

    // What was last written to vb2 in the latest TracedRun, kept here because the trace itself
    // does not outlive that call.
    std::vector<uint8_t> skyboxBytes_;
};

TEST_F(RenderTrace, ActivateAFrameAndStopMakeTheCallsOfTheirTables)
{
    // Four vertices as x, y, z, rhw and colour. The bottom colour has alpha 0, so the match also
    // shows that alpha reaches the vertices unaltered.
    const std::string quad =
        "63.5 -0.5 0 1 0xFF102030 63.5 47.5 0 1 0x00405060 "
        "-0.5 -0.5 0 1 0xFF102030 -0.5 47.5 0 1 0x00405060";
    for (bool showCube : {true, false})
        for (int blendStyle : {1, 7}) {
            SCOPED_TRACE(std::string(showCube ? "skybox" : "gradient") + ", blend style " + std::to_string(blendStyle));
            // The zeros are placeholders that TracedRun overwrites with the counts of the frame.
            FrameSetting frame{showCube, blendStyle, 2.0f, "tex1", "tex2", "tex3", quad, 0, 0};
            const std::vector<std::string> lines = TracedRun(showCube, blendStyle, frame);
            // Without triangles the mesh lines would say nothing about a real draw, so an empty
            // mesh ends the test here.
            ASSERT_GT(frame.triangles, 0);
            EXPECT_TRUE(LinesOf(lines, "Create").empty());
            const bool allLoad[3] = {true, true, true};
            ExpectSameLines(LinesOf(lines, "Activate"), ActivateLines(allLoad));
            ExpectSameLines(LinesOf(lines, "RenderFrame"), FrameLines(frame));
            // Unbinding comes before the releases, because a bound resource is still referenced by
            // the device and would outlive its Release.
            ExpectSameLines(LinesOf(lines, "Stop"),
                            {"Stop SetTexture 0 null", "Stop SetTexture 1 null", "Stop SetStreamSource 0 null 0 0",
                             "Stop Release tex1", "Stop Release tex2", "Stop Release tex3", "Stop Release vb1",
                             "Stop Release vb2"});
            // The size is asserted first, so that memcmp cannot read past a shorter copy.
            ASSERT_EQ(skyboxBytes_.size(), sizeof(kSkyboxVertices));
            EXPECT_EQ(std::memcmp(skyboxBytes_.data(), kSkyboxVertices, sizeof(kSkyboxVertices)), 0);
        }
}

// Covers both ways to have no texture, a missing file and a refused one. The only map that loads
// is the diffuse one, which becomes tex1, while the other two are bound as null.
TEST_F(RenderTrace, TexturesThatDoNotLoadAreNeverHandedToTheLoaderNorBound)
{
    std::filesystem::remove(TexturePath("cube.dds"));
    std::vector<uint8_t> refused = ReadTexture("cube_specular.dds");
    refused[0] = 'X';  // not a DDS file
    WriteTexture("cube_specular.dds", refused);
    // The quad text stays empty because FrameLines reads it only for the gradient.
    FrameSetting frame{true, 1, 2.0f, "null", "tex1", "null", "", 0, 0};
    const std::vector<std::string> lines = TracedRun(true, 1, frame);
    const bool onlyDiffuse[3] = {false, true, false};
    ExpectSameLines(LinesOf(lines, "Activate"), ActivateLines(onlyDiffuse));
    ExpectSameLines(LinesOf(lines, "RenderFrame"), FrameLines(frame));
    // Both stages are still unbound although only one texture exists; the releases shrink to what
    // was made.
    ExpectSameLines(LinesOf(lines, "Stop"),
                    {"Stop SetTexture 0 null", "Stop SetTexture 1 null", "Stop SetStreamSource 0 null 0 0",
                     "Stop Release tex1", "Stop Release vb1", "Stop Release vb2"});
}

// A Stop with nothing made has nothing to unbind: it makes no device call.
TEST_F(RenderTrace, StopRightAfterCreateTouchesNoDevice)
{
    DeviceTrace trace(device_);
    props_.device = trace.Device();
    SetTraceEntry("Create");
    // Create alone, since StartRun would go on to Activate and make resources.
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    SetTraceEntry("Stop");
    Stop();
    SetTraceEntry("-");
    props_.device = device_;
    // Looks at the whole trace and not just the Stop lines, so Create is held to making no device
    // call either.
    EXPECT_TRUE(trace.Lines().empty());
}

}  // namespace
