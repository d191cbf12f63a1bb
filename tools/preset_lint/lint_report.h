// What preset-lint says about one file, kept in the order it was found:
// details (every key with the value the module makes of it), notes (one
// line of the simulation), warnings (what spoils the look) and errors (a
// file the module cannot read).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/printable.h"

class CXmlDocument;

struct LintMessage {
    enum Kind { Detail, Note, Warning, Error } kind;
    int line;  // 0: about the file as a whole
    std::string text;
};

// A file's warnings past this many are counted, not kept: a generated or
// broken file can repeat one fault for every tag.
constexpr int kMaxKeptWarnings = 100;

struct LintReport {
    std::vector<LintMessage> messages;  // every warning up to kMaxKeptWarnings
    int warnings = 0;                   // all of them

    void Detail(int line, std::string text) { messages.push_back({LintMessage::Detail, line, std::move(text)}); }
    void Note(int line, std::string text) { messages.push_back({LintMessage::Note, line, std::move(text)}); }
    void Warn(int line, std::string text)
    {
        if (++warnings <= kMaxKeptWarnings)
            messages.push_back({LintMessage::Warning, line, std::move(text)});
    }
    void Fail(std::string text) { messages.push_back({LintMessage::Error, 0, std::move(text)}); }

    int Count(LintMessage::Kind kind) const;
};

enum class LintVerbosity { Quiet, Normal, Verbose };

// "path:line: warning: text" and "path: error: text" always; notes as they
// stand unless quiet; details only when verbose.
void PrintLintReport(const char* path, const LintReport& report, LintVerbosity verbosity, std::FILE* out);

// Line numbers of byte positions, for messages an author can follow.
class LineTable {
public:
    explicit LineTable(const CXmlDocument& document);
    int LineOf(int32_t position) const;

private:
    std::vector<int32_t> newlines_;
};
