// The values a preset's "blendstyle" may take: the Direct3D 9 texture
// operations (D3DTEXTUREOP) that texture stage 1 applies to the specular
// map (its first argument) and the diffuse result of stage 0 (its second).
#pragma once

#include <cstdint>

constexpr int32_t kBlendStyleDisable = 1;  // D3DTOP_DISABLE, the default
constexpr int32_t kLastBlendStyle = 26;    // D3DTOP_LERP

// True for 1 (D3DTOP_DISABLE) to 26 (D3DTOP_LERP). The device indexes its
// own tables with the value, so anything else is drawn as the default.
inline bool IsDefinedBlendStyle(int32_t style)
{
    return style >= kBlendStyleDisable && style <= kLastBlendStyle;
}

// The operation's name without its D3DTOP_ prefix, in lower case
// ("modulate", "add"); null for a value that is not defined.
const char* BlendStyleName(int32_t style);
