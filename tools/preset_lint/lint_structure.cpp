#include "tools/preset_lint/lint_structure.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/ascii.h"

#include "presets/xml_document.h"
#include "presets/xml_scan.h"

namespace {

// A broken file can have a fault on every line; the first few say enough.
constexpr int kMaxShapeWarnings = 8;

struct OpenElement {
    std::string name;
    std::string key;  // the name in lower case
    int32_t position;
};

class ShapeScan {
public:
    ShapeScan(const CXmlDocument& document, const LineTable& lines, LintReport& report)
        : bytes_(document.buffer), length_(document.length), lines_(lines), report_(report)
    {
    }

    DocumentShape Run()
    {
        int32_t i = FindByte(bytes_, 0, length_, '<');
        while (i >= 0) {
            const int32_t next = ReadMarkup(i);
            if (next < 0)
                break;
            i = FindByte(bytes_, next, length_, '<');
        }
        for (const OpenElement& open : stack_)
            Warn(open.position, "<" + open.name + "> is never closed");
        if (faults_ > kMaxShapeWarnings)
            report_.Warn(0, std::to_string(faults_ - kMaxShapeWarnings) + " more faults of the document's structure");
        return std::move(shape_);
    }

private:
    bool StartsWith(int32_t i, const char* text) const
    {
        const auto size = static_cast<int32_t>(std::strlen(text));
        return length_ - i >= size && std::memcmp(bytes_ + i, text, size) == 0;
    }

    // Index just past the first occurrence of end at or after from; -1 when
    // there is none.
    int32_t Past(int32_t from, const char* end) const
    {
        const auto size = static_cast<int32_t>(std::strlen(end));
        for (int32_t i = from; i + size <= length_; ++i)
            if (std::memcmp(bytes_ + i, end, size) == 0)
                return i + size;
        return -1;
    }

    void Warn(int32_t position, const std::string& text)
    {
        if (++faults_ <= kMaxShapeWarnings)
            report_.Warn(lines_.LineOf(position), text);
    }

    // Reads the markup whose '<' is at i; returns where scanning goes on,
    // or -1 when the rest of the document is inside it.
    int32_t ReadMarkup(int32_t i)
    {
        const int32_t position = i + 1;
        if (StartsWith(i, "<!--")) {
            const int32_t end = Past(i + 4, "-->");
            shape_.comments.push_back({i, end < 0 ? length_ : end});
            if (end < 0)
                Warn(position, "a comment is never closed: the rest of the file is inside it");
            return end;
        }
        if (StartsWith(i, "<![CDATA[") || StartsWith(i, "<?")) {
            const int32_t end = Past(i + 2, StartsWith(i, "<?") ? "?>" : "]]>");
            if (end < 0)
                Warn(position, "a section is never closed: the rest of the file is inside it");
            return end;
        }
        const int32_t close = FindByte(bytes_, position, length_, '>');
        if (close < 0) {
            Warn(position, "the file ends inside a tag");
            return -1;
        }
        if (bytes_[position] == '!')
            return close + 1;  // a declaration such as <!DOCTYPE ...>
        const bool endTag = bytes_[position] == '/';
        const int32_t nameStart = endTag ? position + 1 : position;
        int32_t nameEnd = nameStart;
        while (nameEnd < close && !IsXmlWhitespace(bytes_[nameEnd]) && bytes_[nameEnd] != '/')
            ++nameEnd;
        // A name of a real document is short; one of a binary file is not.
        const std::string name =
            Printable(std::string(reinterpret_cast<const char*>(bytes_ + nameStart), nameEnd - nameStart), 40);
        if (name.empty()) {
            Warn(position, "a '<' starts no tag: write it as &lt; or not at all");
            return close + 1;
        }
        if (endTag)
            Close(name, position);
        else if (bytes_[close - 1] != '/')
            Open(name, position);
        return close + 1;
    }

    void Open(const std::string& name, int32_t position)
    {
        std::string key = AsciiLowered(name);
        openByName_[key].push_back(stack_.size());
        stack_.push_back({name, std::move(key), position});
    }

    // The innermost open element of the name is found through the index of
    // open elements by name, so an end tag that closes nothing costs one
    // look-up however deep the stack, and each element is popped once.
    void Close(const std::string& name, int32_t position)
    {
        const auto open = openByName_.find(AsciiLowered(name));
        if (open == openByName_.end() || open->second.empty()) {
            Warn(position, "</" + name + "> closes no open element");
            return;
        }
        const size_t match = open->second.back();
        // Everything opened inside the matching element is left unclosed.
        while (stack_.size() > match + 1) {
            const OpenElement& inner = stack_.back();
            Warn(inner.position, "<" + inner.name + "> is never closed (</" + name + "> at line " +
                                     std::to_string(lines_.LineOf(position)) + " closes its parent)");
            Pop();
        }
        Pop();
    }

    void Pop()
    {
        openByName_[stack_.back().key].pop_back();
        stack_.pop_back();
    }

    const unsigned char* bytes_;
    int32_t length_;
    const LineTable& lines_;
    LintReport& report_;
    std::vector<OpenElement> stack_;
    std::unordered_map<std::string, std::vector<size_t>> openByName_;  // stack indices, innermost last
    DocumentShape shape_;
    int faults_ = 0;
};

}  // namespace

bool DocumentShape::InComment(int32_t position) const
{
    const auto after = std::upper_bound(comments.begin(), comments.end(), position,
                                        [](int32_t p, const std::pair<int32_t, int32_t>& c) { return p < c.first; });
    return after != comments.begin() && position < std::prev(after)->second;
}

DocumentShape CheckDocumentShape(const CXmlDocument& document, const LineTable& lines, LintReport& report)
{
    return ShapeScan(document, lines, report).Run();
}
