// The presets too big to keep in the repository, made when a test needs
// them: a 10 MB file, 100 000 nested "screensaver" elements, 10 MB files
// whose 350 000 elements each find a key tag of their own that reads one
// long text, or one of two by turns, and a ladder of 600 000 tag levels.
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

// A blob1 text of 1010 bytes whose first number is x and the rest fixed.
inline std::string LongBlobText(const char* x)
{
    return std::string(x) + std::string(990, '0') + " 0.5 0.5 0.25 1 2 3";
}

// 350 000 elements, each "<screensaver><blob1></x></x>": every blob1 tag
// stands at depth 2, and the first text at that depth after any of them is
// the one at the end. A loader that converted the text once per tag would do
// 350 000 conversions of 1010 bytes.
inline std::string SharedTextPreset()
{
    constexpr int kElements = 350000;
    const std::string element = "<screensaver><blob1></x></x>";
    std::string text;
    text.reserve(kElements * element.size() + 1100);
    for (int i = 0; i < kElements; ++i)
        text += element;
    text += "<a><a>" + LongBlobText("0.4") + "</a></a>";
    return text;
}

// Elements by turns at depth 2 and 3, so that their blob1 tags read two
// different texts in turn: a loader that only skipped the text it applied
// last would still convert once per tag. The last element reads the second.
inline std::string AlternatingTextsPreset()
{
    constexpr int kPairs = 175000;
    const std::string pair = "<screensaver><blob1></x><screensaver><blob1></x></x></x>";
    std::string text;
    text.reserve(kPairs * pair.size() + 2200);
    for (int i = 0; i < kPairs; ++i)
        text += pair;
    text += "<a><a>" + LongBlobText("0.4") + "<a>" + LongBlobText("0.6") + "</a></a></a>";
    return text;
}

// "<</x" 600 000 times: each step raises the tag level by two at the same
// depth, so the loader's index meets 600 000 states that differ only in
// level. Hashed by the depth alone, as the 32-bit build's std::hash of a
// 64-bit key did, they shared one bucket: hours of work for 2.4 MB. The one
// key before the ladder still counts.
inline std::string LevelLadderPreset()
{
    constexpr int kSteps = 600000;
    std::string text = "<screensaver><aspectratio>2</aspectratio>";
    text.reserve(text.size() + 4 * kSteps + 2);
    for (int i = 0; i < kSteps; ++i)
        text += "<</x";
    return text + ">";
}
