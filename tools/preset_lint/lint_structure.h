// The document's shape as an XML reader would see it, which the module's
// own scanner never checks: unclosed elements, end tags that close the
// wrong element, tags and comments that run to the end of the file.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/preset_lint/lint_report.h"

class CXmlDocument;

struct DocumentShape {
    // [first, last) byte ranges of the comments, in document order. The
    // module reads tags inside them like any others.
    std::vector<std::pair<int32_t, int32_t>> comments;

    bool InComment(int32_t position) const;
};

// Warns about each fault of the document's structure (a few, then how many
// more) and returns where its comments lie.
DocumentShape CheckDocumentShape(const CXmlDocument& document, const LineTable& lines, LintReport& report);
