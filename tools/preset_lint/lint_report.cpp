/*
 * Prints a file's messages in the order they were added, filtered by verbosity, and maps byte
 * positions to line numbers. Path and texts go through Printable before they are written. Warnings
 * beyond the kept ones appear only as a closing count, which quiet mode prints too.
 */
#include "tools/preset_lint/lint_report.h"

#include <algorithm>

#include "presets/xml_document.h"

int LintReport::Count(LintMessage::Kind kind) const
{
    // Warnings past the cap are not in messages: after 130 of them the list holds 100, but the
    // counter says 130.
    if (kind == LintMessage::Warning)
        return warnings;
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [kind](const LintMessage& m) { return m.kind == kind; }));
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
        case LintMessage::Error: std::fprintf(out, "%s: error: %s\n", file.c_str(), text.c_str()); break;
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
