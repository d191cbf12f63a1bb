// The reference for the loader's one-pass walk: PresetTagIndex's answers
// against the reader's own NextTagPosition, TagNameAt, FindChild and TextAt
// on the same document. Quadratic; for the tests and the fuzzer only.
#pragma once

#include <string>

class LiteralXmlDocument;

// Empty when every answer agrees; otherwise the first disagreement.
std::string FindWalkDisagreement(LiteralXmlDocument& document);
