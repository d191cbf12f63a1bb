// Spreading the rows of a map over the machine's cores, with progress on
// stderr for work that runs longer than a second.
#pragma once

#include <functional>
#include <string>

// Calls work(row) once for every row in [0, rows), from up to eight threads
// (fewer on smaller machines). When the whole takes longer than a second,
// "glomera-cubemaps: LABEL NN%" lines follow on stderr, the last at 100%.
void ForEachRow(int rows, const std::function<void(int)>& work, const std::string& label);
