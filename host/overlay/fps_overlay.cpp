#include "host/overlay/fps_overlay.h"

#include <algorithm>
#include <cstdio>

#include "host/logic/clock.h"
#include "host/logic/frame_stats.h"

namespace {

constexpr double kWindowMs = 1000.0;
constexpr double kTextRefreshMs = 250.0;  // often enough to follow, slow enough to read
constexpr D3DCOLOR kTextColour = D3DCOLOR_XRGB(255, 240, 96);
constexpr D3DCOLOR kShadowColour = D3DCOLOR_XRGB(0, 0, 0);

std::string OverlayText(const FpsOverlay& overlay, int64_t now)
{
    float window[FpsOverlay::kCapacity];
    int count = 0;
    int64_t oldest = now;
    for (int i = 0; i < overlay.size; ++i) {
        const int slot = (overlay.head - 1 - i + FpsOverlay::kCapacity) % FpsOverlay::kCapacity;
        if (TicksToMs(now - overlay.presentedAt[slot]) > kWindowMs)
            break;
        window[count++] = overlay.renderMs[slot];
        oldest = overlay.presentedAt[slot];
    }
    const double spanMs = TicksToMs(now - oldest);
    const double fps = count > 1 && spanMs > 0.0 ? (count - 1) * 1000.0 / spanMs : 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += window[i];
    const double mean = count ? sum / count : 0.0;
    double p99 = 0.0;
    if (count) {
        const int rank = std::min(count - 1, static_cast<int>(0.99 * count));
        std::nth_element(window, window + rank, window + count);
        p99 = window[rank];
    }
    char text[512];
    std::snprintf(text, sizeof text, "%.1f fps\nRenderFrame %.2f ms mean, %.2f ms p99\n%llu vertices\n%s", fps, mean,
                  p99, static_cast<unsigned long long>(overlay.vertices), overlay.preset.c_str());
    return text;
}

}  // namespace

bool PrepareOverlay(FpsOverlay& overlay, IDirect3DDevice9* device, int height, std::string& error)
{
    const int textHeight = std::max(12, height / 36);
    HRESULT hr = D3DXCreateFontA(device, textHeight, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 ANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New", &overlay.font);
    if (FAILED(hr)) {
        error = "cannot create the overlay's font";
        return false;
    }
    if (FAILED(D3DXCreateSprite(device, &overlay.sprite))) {
        error = "cannot create the overlay's sprite";
        return false;
    }
    overlay.font->PreloadCharacters(32, 126);
    return true;
}

void ReleaseOverlay(FpsOverlay& overlay)
{
    if (overlay.sprite)
        overlay.sprite->Release();
    if (overlay.font)
        overlay.font->Release();
    overlay.sprite = nullptr;
    overlay.font = nullptr;
}

void NoteOverlayFrame(FpsOverlay& overlay, int64_t presentedAt, double renderMs, uint64_t vertices)
{
    overlay.presentedAt[overlay.head] = presentedAt;
    overlay.renderMs[overlay.head] = static_cast<float>(renderMs);
    overlay.head = (overlay.head + 1) % FpsOverlay::kCapacity;
    overlay.size = std::min(overlay.size + 1, FpsOverlay::kCapacity);
    overlay.vertices = vertices;
}

void DrawOverlay(FpsOverlay& overlay, IDirect3DDevice9* device)
{
    if (!overlay.font || !overlay.sprite)
        return;
    const int64_t now = CounterNow();
    if (overlay.text.empty() || TicksToMs(now - overlay.textAt) >= kTextRefreshMs) {
        overlay.text = OverlayText(overlay, now);
        overlay.textAt = now;
    }
    // Everything a state block can hold, taken now and put back after the
    // text; made afresh each frame so that it keeps none of the module's
    // textures or buffers alive between frames.
    IDirect3DStateBlock9* saved = nullptr;
    device->CreateStateBlock(D3DSBT_ALL, &saved);
    // The font's sprite sets up stage 0 alone and leaves the depth test
    // on: the module's second stage would still blend its cube map into the
    // glyphs, and the shadow's depth would hide the text drawn over it.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    const int margin = 8;
    RECT shadow = {margin + 1, margin + 1, margin + 2000, margin + 1000};
    RECT text = {margin, margin, margin + 2000, margin + 1000};
    // One sprite for both, so the text is drawn after its shadow.
    overlay.sprite->Begin(D3DXSPRITE_ALPHABLEND);
    overlay.font->DrawTextA(overlay.sprite, overlay.text.c_str(), -1, &shadow, DT_LEFT | DT_TOP | DT_NOCLIP,
                            kShadowColour);
    overlay.font->DrawTextA(overlay.sprite, overlay.text.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_NOCLIP, kTextColour);
    overlay.sprite->End();
    if (saved) {
        saved->Apply();
        saved->Release();
    }
}
