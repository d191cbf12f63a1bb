#include "presets/preset_tag_index.h"

#include <algorithm>
#include <unordered_map>

#include "presets/xml_scan.h"

namespace {

constexpr const char* kElementName = "screensaver";

// The tag-level and depth changes that byte i brings to TextAt's scan.
struct ScanStep {
    int64_t level;
    int64_t depth;
};

ScanStep StepAt(const unsigned char* bytes, int32_t i)
{
    if (bytes[i] == '<')
        return {1, bytes[i + 1] == '/' ? -1 : 1};
    if (bytes[i] == '>')
        return {-1, 0};
    return {0, 0};
}

bool IsTextByte(unsigned char c)
{
    return c != '<' && c != '>' && !IsXmlWhitespace(c);
}

// std::hash of a 64-bit integer is the integer itself cut to size_t: in the
// 32-bit build only the depth would count, and states that differ only in
// level (a run of '<' inside a tag makes many) would share a bucket.
struct StateHash {
    size_t operator()(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }
};

uint64_t StateKey(int64_t level, int64_t depth)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(level)) << 32 | static_cast<uint32_t>(depth);
}

}  // namespace

PresetTagIndex::PresetTagIndex(const CXmlDocument& document) : bytes_(document.buffer), length_(document.length)
{
    ReadTags();
    FindTexts();
}

void PresetTagIndex::ReadTags()
{
    // A '<' is a tag exactly when some '>' follows it anywhere later.
    int32_t lastClose = -1;
    for (int32_t i = length_ - 1; i >= 0 && lastClose < 0; --i)
        if (bytes_[i] == '>')
            lastClose = i;

    char name[kTagNameCapacity];
    for (int32_t open = FindByte(bytes_, 0, lastClose, '<'); open >= 0;
         open = FindByte(bytes_, open + 1, lastClose, '<')) {
        const int32_t position = open + 1;
        if (!CopyTagName(bytes_, length_, position, name))
            continue;
        if (EqualsIgnoringCase(name, kElementName)) {
            elements_.push_back(position);
            continue;
        }
        if (name[0] != '\0' && EqualsIgnoringCase(name + 1, kElementName)) {
            stops_.push_back(position);
            continue;
        }
        for (int key = 0; key < kPresetKeyCount; ++key) {
            if (EqualsIgnoringCase(name, kPresetKeys[key].name)) {
                keyPositions_[key].push_back(position);
                keyTags_.push_back({position, -1, -1});
                break;
            }
        }
    }
}

void PresetTagIndex::FindTexts()
{
    if (keyTags_.empty())
        return;
    // The scan never looks at the last byte, so neither do the counts.
    const int32_t scanEnd = length_ - 1;
    int64_t level = 0;
    int64_t depth = 0;
    for (int32_t i = 0; i < scanEnd; ++i) {
        const ScanStep step = StepAt(bytes_, i);
        level += step.level;
        depth += step.depth;
    }

    struct TextByte {
        int32_t index;
        int32_t open;
    };
    std::unordered_map<uint64_t, TextByte, StateHash> nearestText;
    int32_t nextOpen = bytes_[scanEnd] == '<' ? scanEnd : -1;
    auto pending = keyTags_.rbegin();
    while (pending != keyTags_.rend() && pending->position >= scanEnd)
        ++pending;  // scanning from the last byte finds nothing

    for (int32_t i = scanEnd - 1; i >= 0 && pending != keyTags_.rend(); --i) {
        // Undo byte i: level and depth are now the counts before it.
        const ScanStep step = StepAt(bytes_, i);
        level -= step.level;
        depth -= step.depth;
        // Text bytes leave level and depth alone, and a tag position always
        // follows a '<', so the nearest text byte of a state after any tag is
        // the first byte of a run of text bytes: only those are recorded.
        if (bytes_[i] == '<')
            nextOpen = i;
        else if (IsTextByte(bytes_[i]) && (i == 0 || !IsTextByte(bytes_[i - 1])))
            nearestText[StateKey(level, depth)] = {i, nextOpen};

        if (pending->position == i) {
            const auto hit = nearestText.find(StateKey(level - 1, depth));
            if (hit != nearestText.end()) {
                pending->textStart = hit->second.index;
                pending->textOpen = hit->second.open;
            }
            ++pending;
        }
    }
}

int32_t PresetTagIndex::FindKey(int32_t element, int key) const
{
    const std::vector<int32_t>& tags = keyPositions_[key];
    const auto found = std::upper_bound(tags.begin(), tags.end(), element);
    if (found == tags.end())
        return 0;
    const auto stop = std::upper_bound(stops_.begin(), stops_.end(), element);
    if (stop != stops_.end() && *stop < *found)
        return 0;
    return *found;
}

const PresetTagIndex::KeyTag* PresetTagIndex::TagAt(int32_t position) const
{
    const auto tag = std::lower_bound(keyTags_.begin(), keyTags_.end(), position,
                                      [](const KeyTag& t, int32_t p) { return t.position < p; });
    if (tag == keyTags_.end() || tag->position != position || tag->textStart < 0)
        return nullptr;
    return &*tag;
}

const char* PresetTagIndex::TextAt(int32_t position, char (&out)[kTextCapacity]) const
{
    const KeyTag* tag = TagAt(position);
    return tag ? CopyText(bytes_, tag->textStart, tag->textOpen, out) : nullptr;
}

int32_t PresetTagIndex::TextStartOf(int32_t position) const
{
    const KeyTag* tag = TagAt(position);
    if (!tag)
        return -1;
    const int32_t length = tag->textOpen - tag->textStart;
    if (tag->textOpen >= 0 && (length < 0 || length >= kTextCapacity))
        return -1;  // what CopyText refuses
    return tag->textStart;
}
