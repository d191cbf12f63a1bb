// The --fps overlay in-process on a real device: whatever state the module
// left, the overlay puts back after drawing its text, and it keeps no
// device objects alive from one frame to the next.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "host/overlay/fps_overlay.h"

namespace {

unsigned long References(IDirect3DDevice9* device)
{
    const unsigned long count = device->AddRef();
    device->Release();
    return count - 1;
}

}  // namespace

class HostOverlayState : public DeviceTest {};

TEST_F(HostOverlayState, DrawingTheTextLeavesTheModulesStateAsItWas)
{
    FpsOverlay overlay;
    std::string error;
    ASSERT_TRUE(PrepareOverlay(overlay, device_, kHeight, error)) << error;
    overlay.preset = "Ember";

    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    // States the font's sprite changes, set the way a module may leave them.
    struct RenderState {
        D3DRENDERSTATETYPE state;
        DWORD value;
    };
    const RenderState renderStates[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},    {D3DRS_ZFUNC, D3DCMP_LESS},       {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_CULLMODE, D3DCULL_CW},
        {D3DRS_LIGHTING, TRUE},         {D3DRS_ALPHATESTENABLE, TRUE},    {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
    };
    for (const RenderState& r : renderStates)
        device_->SetRenderState(r.state, r.value);
    device_->SetTexture(0, texture);
    device_->SetTexture(1, texture);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const unsigned long before = References(device_);
        device_->BeginScene();
        NoteOverlayFrame(overlay, 1000 * frame, 2.5, 6000);
        DrawOverlay(overlay, device_);
        device_->EndScene();
        // The glyphs' textures may be made on the first frame; nothing
        // after that.
        if (frame > 0) {
            EXPECT_EQ(References(device_), before);
        }

        for (const RenderState& r : renderStates) {
            DWORD value = 0;
            device_->GetRenderState(r.state, &value);
            EXPECT_EQ(value, r.value) << "render state " << r.state;
        }
        for (DWORD stage : {0u, 1u}) {
            IDirect3DBaseTexture9* bound = nullptr;
            device_->GetTexture(stage, &bound);
            EXPECT_EQ(bound, texture) << "stage " << stage;
            if (bound)
                bound->Release();
        }
        DWORD value = 0;
        device_->GetTextureStageState(0, D3DTSS_COLOROP, &value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_SELECTARG2));
        device_->GetTextureStageState(1, D3DTSS_COLOROP, &value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_ADD));
        device_->GetSamplerState(0, D3DSAMP_MINFILTER, &value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_POINT));
        device_->GetFVF(&value);
        EXPECT_EQ(value, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL));
    }
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
    texture->Release();
    ReleaseOverlay(overlay);
}
