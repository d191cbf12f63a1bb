// The presets too big to keep in the repository, made when a test needs
// them: a 10 MB file and 100 000 nested "screensaver" elements.
#pragma once

#include <string>

// One element whose two keys stand either side of 10 MB of other elements.
inline std::string TenMegabytePreset()
{
    constexpr size_t kSize = 10u * 1024u * 1024u;
    const std::string filler = "<pad>0123456789</pad>\n";
    std::string text = "<screensaver><fov>50</fov>\n";
    text.reserve(kSize + 64);
    while (text.size() < kSize)
        text += filler;
    text += "<aspectratio>1.5</aspectratio></screensaver>\n";
    return text;
}

// Every element holds the innermost one's key: a walk that searched forward
// from each element would read the file 100 000 times over.
inline std::string DeeplyNestedPreset()
{
    constexpr int kDepth = 100000;
    const std::string open = "<screensaver>";
    const std::string close = "</screensaver>";
    std::string text;
    text.reserve(kDepth * (open.size() + close.size()) + 32);
    for (int i = 0; i < kDepth; ++i)
        text += open;
    text += "<fov>70</fov>";
    for (int i = 0; i < kDepth; ++i)
        text += close;
    return text;
}
