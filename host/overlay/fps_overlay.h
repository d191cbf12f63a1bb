// The --fps overlay: the host's own figures drawn in the top-left corner
// over the module's frame with a D3DX font: frames per second and the time
// in RenderFrame (mean and 99th percentile) over the last second, the
// vertices the module drew, and the preset's name. The device state the
// overlay changes is saved before and restored after, so the module's next
// frame starts from exactly the state its last one left.
#pragma once

#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>
#include <string>

struct FpsOverlay {
    ID3DXFont* font = nullptr;
    ID3DXSprite* sprite = nullptr;
    std::string preset;
    // The frames of about the last second: when each was presented and its
    // time in RenderFrame.
    static constexpr int kCapacity = 1024;
    int64_t presentedAt[kCapacity] = {};
    float renderMs[kCapacity] = {};
    int head = 0;
    int size = 0;
    uint64_t vertices = 0;
    std::string text;
    int64_t textAt = 0;
};

// Creates the font, scaled to the back buffer's height. Before the module's
// first call, so that the host's own device references are known.
bool PrepareOverlay(FpsOverlay& overlay, IDirect3DDevice9* device, int height, std::string& error);
void ReleaseOverlay(FpsOverlay& overlay);

// A frame's figures, once it is presented.
void NoteOverlayFrame(FpsOverlay& overlay, int64_t presentedAt, double renderMs, uint64_t vertices);

// Draws the text; inside the scene, after RenderFrame.
void DrawOverlay(FpsOverlay& overlay, IDirect3DDevice9* device);
