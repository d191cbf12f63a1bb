#include "tools/preset_lint/lint_report.h"

#include <algorithm>

#include "presets/xml_document.h"

int LintReport::Count(LintMessage::Kind kind) const
{
    if (kind == LintMessage::Warning)
        return warnings;
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [kind](const LintMessage& m) { return m.kind == kind; }));
}

namespace {

// The length of the UTF-8 sequence at i, or 0 when the bytes there are none.
size_t Utf8Length(const std::string& text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

std::string Printable(const std::string& bytes, size_t limit)
{
    std::string out;
    size_t i = 0;
    while (i < bytes.size() && i < limit) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t length = c >= 0x80 ? Utf8Length(bytes, i) : 0) {
            out.append(bytes, i, length);
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
            ++i;
        }
    }
    if (i < bytes.size())
        out += "...";
    return out;
}

void PrintLintReport(const char* path, const LintReport& report, LintVerbosity verbosity, std::FILE* out)
{
    const std::string file = Printable(path, std::string::npos);
    for (const LintMessage& m : report.messages) {
        const std::string text = Printable(m.text, std::string::npos);
        switch (m.kind) {
        case LintMessage::Detail:
            if (verbosity == LintVerbosity::Verbose)
                std::fprintf(out, "%s\n", text.c_str());
            break;
        case LintMessage::Note:
            if (verbosity != LintVerbosity::Quiet)
                std::fprintf(out, "%s\n", text.c_str());
            break;
        case LintMessage::Warning:
            if (m.line > 0)
                std::fprintf(out, "%s:%d: warning: %s\n", file.c_str(), m.line, text.c_str());
            else
                std::fprintf(out, "%s: warning: %s\n", file.c_str(), text.c_str());
            break;
        case LintMessage::Error:
            std::fprintf(out, "%s: error: %s\n", file.c_str(), text.c_str());
            break;
        }
    }
    if (report.warnings > kMaxKeptWarnings)
        std::fprintf(out, "%s: warning: %d more warnings not shown\n", file.c_str(),
                     report.warnings - kMaxKeptWarnings);
}

LineTable::LineTable(const CXmlDocument& document)
{
    for (int32_t i = 0; i < document.length; ++i)
        if (document.buffer[i] == '\n')
            newlines_.push_back(i);
}

int LineTable::LineOf(int32_t position) const
{
    return 1 + static_cast<int>(std::upper_bound(newlines_.begin(), newlines_.end(), position) - newlines_.begin());
}
