// Text that came from a file, made safe to print on one terminal line: bytes
// outside printable ASCII become \xNN unless they form a well-formed UTF-8
// sequence, so that a name holding escape codes cannot set the title or clear
// the screen. Every message that quotes bytes of a user's file goes through it.
#pragma once

#include <cstddef>
#include <string>

// At most `limit` bytes of `bytes` are shown; "..." marks a cut.
std::string Printable(const std::string& bytes, size_t limit = std::string::npos);
