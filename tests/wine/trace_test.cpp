// The device-call trace on a real device: the lines that the calls of the
// module become, the vertex bytes it keeps, the D3DX redirections.
#include <windows.h>

#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "host/trace/device_trace.h"

namespace {

using Lines = std::vector<std::string>;

// A DDS cube map of six 4x4 A8R8G8B8 faces, face i filled with colour i.
std::vector<uint8_t> TinyCubeMapDds()
{
    // One word of magic and 31 of header make 128 bytes. The six faces add 96 words of texels, so
    // the whole file is 512 bytes. Words not set below stay zero, the mip count among them, and
    // its flag is left out of words[2].
    std::vector<uint32_t> words(1 + 31, 0);
    words[0] = 0x20534444;                      // "DDS "
    words[1] = 124;                             // header size
    words[2] = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;  // caps, height, width, pitch, pixel format
    words[3] = 4;                               // height
    words[4] = 4;                               // width
    words[5] = 16;                              // pitch
    words[19] = 32;                             // pixel format size
    words[20] = 0x41;                           // RGB with alpha
    words[22] = 32;                             // bits per pixel
    words[23] = 0x00FF0000;
    words[24] = 0x0000FF00;
    words[25] = 0x000000FF;
    words[26] = 0xFF000000;
    words[27] = 0x1008;  // texture, complex
    words[28] = 0xFE00;  // cube map with all six faces
    // The product stays below one byte per channel, so no channel carries into the next: face 5
    // becomes 0xFF50A0F0.
    for (uint32_t face = 0; face < 6; ++face)
        words.insert(words.end(), 16, 0xFF000000u | face * 0x00102030u);
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

std::string ReadAll(FILE* file)
{
    // The stream was last written to and stands at its end. Rewinding moves it to the start and
    // also allows the change from writing to reading.
    std::rewind(file);
    std::string text;
    char chunk[256];
    // A short last chunk is still appended; the loop ends when fread returns 0, at the end of the
    // file or on an error.
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file))
        text.append(chunk, n);
    return text;
}

}  // namespace

// Puts each test under the label "Activate". The label is set by a free function and not through a
// DeviceTrace, so a test that changes it to "RenderFrame" would otherwise hand that on to the next
// test in the process.
class TraceTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        SetTraceEntry("Activate");
    }
};

// Runs a table of calls through one proxy and expects exactly one line from each. The cases share
// the device and run in order, so BeginScene has to stay before EndScene.
TEST_F(TraceTest, StateCallsBecomeOneLineEachUnderTheEntryLabel)
{
    DeviceTrace trace(device_);
    IDirect3DDevice9* device = trace.Device();
    D3DMATRIX world = {};
    // Fills the matrix row by row with -1, -0.5, 0 and so on up to 6.5. The last element is then
    // replaced by 0.1f, which has no exact binary form and so shows that floats are printed with
    // nine significant digits.
    for (int i = 0; i < 16; ++i)
        world.m[i / 4][i % 4] = 0.5f * static_cast<float>(i) - 1.0f;
    world.m[3][3] = 0.1f;

    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // Flags, formats and enum values are expected in decimal (0x152 is 338, 0x30000 is 196608),
    // but the clear colour in hexadecimal.
    const std::vector<Case> cases = {
        {[&] { device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW); }, "Activate SetRenderState 22 3"},
        {[&] { device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR); }, "Activate SetSamplerState 1 6 2"},
        {[&] { device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0x30000); },
         "Activate SetTextureStageState 0 11 196608"},
        {[&] { device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0x80FF0010, 1.0f, 0); },
         "Activate Clear 0 2 0x80FF0010 1 0"},
        {[&] { device->SetPixelShader(nullptr); }, "Activate SetPixelShader null"},
        {[&] { device->SetVertexShader(nullptr); }, "Activate SetVertexShader null"},
        {[&] { device->SetTexture(1, nullptr); }, "Activate SetTexture 1 null"},
        {[&] { device->SetFVF(0x152); }, "Activate SetFVF 338"},
        {[&] { device->SetStreamSource(0, nullptr, 0, 36); }, "Activate SetStreamSource 0 null 0 36"},
        {[&] { device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0); }, "Activate DrawPrimitive 4 0 0"},
        {[&] { device->SetTransform(D3DTS_WORLD, &world); },
         "Activate SetTransform 256 -1 -0.5 0 0.5 1 1.5 2 2.5 3 3.5 4 4.5 5 5.5 6 0.100000001"},
        {[&] { device->BeginScene(); }, "Activate BeginScene"},
        {[&] { device->EndScene(); }, "Activate EndScene"},
        {[&] {
             DWORD value = 0;
             // The getter must leave no line, and the label must be the one in force at the time
             // of the call, not when the trace was built. The new label stays set, so a case added
             // after this one would get "RenderFrame" too.
             device->GetRenderState(D3DRS_CULLMODE, &value);
             SetTraceEntry("RenderFrame");
             device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
         },
         "RenderFrame SetRenderState 7 1"},
    };
    for (const Case& c : cases) {
        // Without this the lines of earlier cases would still be in the list and the comparison
        // with a single line would fail.
        trace.ClearLines();
        c.call();
        EXPECT_EQ(trace.Lines(), Lines{c.line});
    }
}

// Ids follow the order of creation, vb1 and then vb2. Only the second buffer is locked, so the
// first shows what the trace answers for a buffer that was never written.
TEST_F(TraceTest, VertexBuffersGetIdsAndKeepTheBytesWrittenUnderALock)
{
    DeviceTrace trace(device_);
    IDirect3DDevice9* device = trace.Device();
    IDirect3DVertexBuffer9* first = nullptr;
    IDirect3DVertexBuffer9* second = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(1152000, 0, 0x152, D3DPOOL_DEFAULT, &first, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(576, 0, 0x12, D3DPOOL_DEFAULT, &second, nullptr), D3D_OK);

    std::vector<uint8_t> written(576);
    // Multiplying by 7 gives a pattern that repeats only after 256 bytes, so shifted or cut-off
    // bytes would show in the comparison.
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(i * 7);
    void* memory = nullptr;
    ASSERT_EQ(second->Lock(0, 576, &memory, 0), D3D_OK);
    std::memcpy(memory, written.data(), written.size());
    second->Unlock();
    device->SetStreamSource(0, second, 0, 24);
    // Two strip triangles from vertex 20 use vertices 20 to 23, the last of the 24 that fit into
    // 576 bytes at a stride of 24.
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 20, 2);

    // The device got the real buffer, not the wrapper.
    IDirect3DVertexBuffer9* bound = nullptr;
    UINT offset = 1, stride = 0;
    // Asks the real device directly, which also keeps the question out of the trace. The getter
    // adds a reference to the buffer it returns, hence the Release below.
    ASSERT_EQ(device_->GetStreamSource(0, &bound, &offset, &stride), D3D_OK);
    EXPECT_NE(bound, nullptr);
    EXPECT_NE(bound, second);
    EXPECT_EQ(stride, 24u);
    if (bound)
        bound->Release();

    // Unbinding first drops the device's own reference, so the two releases that follow are the
    // last ones.
    device->SetStreamSource(0, nullptr, 0, 0);
    first->Release();
    second->Release();
    EXPECT_EQ(trace.Lines(), (Lines{
                                 "Activate CreateVertexBuffer 1152000 0 338 0 -> vb1",
                                 "Activate CreateVertexBuffer 576 0 18 0 -> vb2",
                                 "Activate Lock vb2 0 576 0",
                                 "Activate Unlock vb2",
                                 "Activate SetStreamSource 0 vb2 0 24",
                                 "Activate DrawPrimitive 5 20 2",
                                 "Activate SetStreamSource 0 null 0 0",
                                 "Activate Release vb1",
                                 "Activate Release vb2",
                             }));
    // Both buffers are already released here: the kept bytes have to outlive the buffer they were
    // written to.
    EXPECT_EQ(trace.LastUnlockedBytes("vb2"), written);
    // A buffer that was never locked and an id that was never given out both answer with no bytes.
    EXPECT_TRUE(trace.LastUnlockedBytes("vb1").empty());
    EXPECT_TRUE(trace.LastUnlockedBytes("vb9").empty());
}

// In Direct3D 9 a lock with offset and size 0 covers the entire buffer, so the trace has to take
// the length from the buffer, here 72 bytes, and not from the argument.
TEST_F(TraceTest, ALockOfSizeZeroKeepsTheWholeBuffer)
{
    DeviceTrace trace(device_);
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(trace.Device()->CreateVertexBuffer(72, 0, 0x12, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    void* memory = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &memory, 0), D3D_OK);
    std::memset(memory, 0xAB, 72);
    buffer->Unlock();
    buffer->Release();
    EXPECT_EQ(trace.LastUnlockedBytes("vb1"), std::vector<uint8_t>(72, 0xAB));
}

TEST_F(TraceTest, DrawPrimitiveUpPrintsTheVerticesByTheirFormat)
{
    DeviceTrace trace(device_);
    IDirect3DDevice9* device = trace.Device();
    // Five members of four bytes leave no padding, so the stride is 20, just what XYZRHW with
    // DIFFUSE takes.
    struct BackgroundVertex {
        float x, y, z, rhw;
        uint32_t colour;
    };
    const BackgroundVertex quad[4] = {
        {63.5f, -0.5f, 0, 1, 0xFF102030},
        {63.5f, 47.5f, 0, 1, 0x00405060},
        {-0.5f, -0.5f, 0, 1, 0xFF102030},
        {-0.5f, 47.5f, 0, 1, 0x00405060},
    };
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    // Two strip triangles take four vertices, so all of quad is printed: four floats and then the
    // colour in hexadecimal for each.
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(BackgroundVertex));
    // A stride that does not fit the format: the words are shown raw.
    device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, quad, 8);
    // The last line holds one vertex of 8 bytes, the first two floats of quad as bit patterns:
    // 63.5 is 0x427E0000 and -0.5 is 0xBF000000.
    EXPECT_EQ(trace.Lines(), (Lines{
                                 "Activate SetFVF 68",
                                 "Activate DrawPrimitiveUP 5 2 20 "
                                 "63.5 -0.5 0 1 0xFF102030 63.5 47.5 0 1 0x00405060 "
                                 "-0.5 -0.5 0 1 0xFF102030 -0.5 47.5 0 1 0x00405060",
                                 "Activate DrawPrimitiveUP 1 1 8 0x427E0000 0xBF000000",
                             }));
}

TEST_F(TraceTest, CubeTextureLoadIsOneLineWithTheTextureId)
{
    // A null name gives the module of the test program itself, so it is this program's own D3DX
    // calls that get redirected.
    TraceModuleImports(GetModuleHandleA(nullptr));
    TraceModuleImports(GetModuleHandleA(nullptr));  // a second patch must not loop
    DeviceTrace trace(device_);
    IDirect3DDevice9* device = trace.Device();
    const std::vector<uint8_t> dds = TinyCubeMapDds();
    ASSERT_EQ(dds.size(), 512u);

    IDirect3DCubeTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemory(device, dds.data(), dds.size(), &texture), D3D_OK);
    ASSERT_NE(texture, nullptr);
    EXPECT_GE(texture->GetLevelCount(), 1u);
    device->SetTexture(0, texture);

    IDirect3DBaseTexture9* bound = nullptr;
    // The real device must hold a texture other than the wrapper that the caller got. GetTexture
    // adds a reference, released below.
    ASSERT_EQ(device_->GetTexture(0, &bound), D3D_OK);
    EXPECT_NE(bound, nullptr);
    EXPECT_NE(bound, static_cast<IDirect3DBaseTexture9*>(texture));
    if (bound)
        bound->Release();

    device->SetTexture(0, nullptr);
    texture->Release();
    // The list is compared as a whole, so device calls made inside the load must leave no lines of
    // their own, and neither may GetLevelCount.
    EXPECT_EQ(trace.Lines(), (Lines{
                                 "Activate D3DXCreateCubeTextureFromFileInMemory 512 -> tex1 hr=0x00000000",
                                 "Activate SetTexture 0 tex1",
                                 "Activate SetTexture 0 null",
                                 "Activate Release tex1",
                             }));
}

// A failed load is still traced, with null in place of an id and the result code.
TEST_F(TraceTest, RejectedCubeTextureBytesGiveNull)
{
    TraceModuleImports(GetModuleHandleA(nullptr));
    DeviceTrace trace(device_);
    const std::vector<uint8_t> garbage(300, 0x5A);
    IDirect3DCubeTexture9* texture = nullptr;
    const HRESULT result =
        D3DXCreateCubeTextureFromFileInMemory(trace.Device(), garbage.data(), garbage.size(), &texture);
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(texture, nullptr);
    char hr[16];
    // The expected text is built from the code that D3DX returned, so the test does not depend on
    // which error it picks. Ten characters and the terminator fit into the buffer.
    std::snprintf(hr, sizeof hr, "0x%08X", static_cast<unsigned>(result));
    EXPECT_EQ(trace.Lines(), Lines{"Activate D3DXCreateCubeTextureFromFileInMemory 300 -> null hr=" + std::string(hr)});
}

// The imports are redirected and a trace is alive, yet the call is given the real device and not
// the proxy, so it must go through without a line.
TEST_F(TraceTest, D3dxCallsOnTheRealDeviceAreNotTraced)
{
    TraceModuleImports(GetModuleHandleA(nullptr));
    DeviceTrace trace(device_);
    const std::vector<uint8_t> dds = TinyCubeMapDds();
    IDirect3DCubeTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemory(device_, dds.data(), dds.size(), &texture), D3D_OK);
    texture->Release();
    EXPECT_TRUE(trace.Lines().empty());
}

// These functions take no device, so nothing in their arguments points to a trace; their lines
// still have to reach the one that is alive.
TEST_F(TraceTest, MatrixBuildersShowTheirArguments)
{
    TraceModuleImports(GetModuleHandleA(nullptr));
    DeviceTrace trace(device_);
    SetTraceEntry("RenderFrame");
    D3DXMATRIX world, view, projection;
    D3DXMatrixRotationYawPitchRoll(&world, 2.0f, 1.0f, 0.5f);
    const D3DXVECTOR3 eye(0, 0, -0.8f), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 45.0f * 0.017453292f, 1.33f, 0.05f, 100.0f);
    EXPECT_EQ(trace.Lines(), (Lines{
                                 "RenderFrame D3DXMatrixRotationYawPitchRoll 2 1 0.5",
                                 "RenderFrame D3DXMatrixLookAtLH 0 0 -0.800000012 0 0 0 0 1 0",
                                 "RenderFrame D3DXMatrixPerspectiveFovLH 0.785398185 1.33000004 0.0500000007 100",
                             }));
    // The originals still did the work.
    EXPECT_FLOAT_EQ(view._43, 0.8f);
    // The rotation must have replaced the identity's 1 here. Below, _34 is 1 in a left-handed
    // perspective matrix, which carries the view depth into w.
    EXPECT_NE(world._11, 1.0f);
    EXPECT_FLOAT_EQ(projection._34, 1.0f);
}

TEST_F(TraceTest, TheProxyStandsForTheDeviceAndCountsTheRealReferences)
{
    DeviceTrace trace(device_);
    IDirect3DDevice9* device = trace.Device();
    void* asked = nullptr;
    ASSERT_EQ(device->QueryInterface(__uuidof(IDirect3DDevice9), &asked), S_OK);
    // The query must answer with the proxy itself, or a caller could get hold of the real device
    // and its later calls would go untraced.
    EXPECT_EQ(asked, device);
    const ULONG afterQuery = device->Release();
    // Counting on from the number that the proxy returned shows that both share one count. The
    // Release below undoes this AddRef.
    EXPECT_EQ(device_->AddRef(), afterQuery + 1);
    device_->Release();

    IDirect3D9* d3d = nullptr;
    ASSERT_EQ(device->GetDirect3D(&d3d), D3D_OK);
    EXPECT_EQ(d3d, d3d_);
    d3d->Release();
    EXPECT_TRUE(trace.Lines().empty());
}

// With a file given, lines go there and Lines() stays empty. The inner block ends the trace before
// the file is read, and the file must still be open afterwards.
TEST_F(TraceTest, AFileTraceWritesLinesAndKeepsNone)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        DeviceTrace trace(device_, file);
        trace.Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
        trace.Device()->SetFVF(0x12);
        EXPECT_TRUE(trace.Lines().empty());
    }
    EXPECT_EQ(ReadAll(file), "Activate SetRenderState 137 0\nActivate SetFVF 18\n");
    std::fclose(file);
}

// The wrapper is used after its trace is destroyed, so its calls must reach the real buffer
// without touching the trace. The final count of 0 shows that no reference is left behind.
TEST_F(TraceTest, BuffersOutlivingTheTraceOnlyForward)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    {
        DeviceTrace trace(device_);
        ASSERT_EQ(trace.Device()->CreateVertexBuffer(24, 0, 0x12, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    }
    void* memory = nullptr;
    EXPECT_EQ(buffer->Lock(0, 24, &memory, 0), D3D_OK);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->Release(), 0u);
}
