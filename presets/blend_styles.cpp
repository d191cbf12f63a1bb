#include "presets/blend_styles.h"

const char* BlendStyleName(int32_t style)
{
    // tools/blend_styles/compose.py labels its picture from this list: one
    // quoted name per operation, in this one initializer.
    // clang-format off
    static const char* const kNames[kLastBlendStyle] = {
        "disable",          "selectarg1",          "selectarg2",         "modulate",
        "modulate2x",       "modulate4x",          "add",                "addsigned",
        "addsigned2x",      "subtract",            "addsmooth",          "blenddiffusealpha",
        "blendtexturealpha", "blendfactoralpha",   "blendtexturealphapm", "blendcurrentalpha",
        "premodulate",      "modulatealpha_addcolor", "modulatecolor_addalpha",
        "modulateinvalpha_addcolor", "modulateinvcolor_addalpha", "bumpenvmap",
        "bumpenvmapluminance", "dotproduct3",      "multiplyadd",        "lerp",
    };
    // clang-format on
    return IsDefinedBlendStyle(style) ? kNames[style - kBlendStyleDisable] : nullptr;
}
