// How the host reports trouble: one line on stderr and an exit status,
// 2 for a usage error, 1 for anything that went wrong at run time.
#pragma once

#include <string>

constexpr int kExitOk = 0;
constexpr int kExitRuntimeError = 1;
constexpr int kExitUsageError = 2;

// Prints "glomera-host: error: <message>" and returns `status`.
int Fail(int status, const std::string& message);
void Note(const std::string& message);
