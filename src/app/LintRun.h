#pragma once
// `storygame lint` with its output streams given (tests read what it prints).
#include <cstdio>

#include "app/Commands.h"

namespace sg {

// Prints the findings (and the days table) on `out` and usage errors on `err`; returns the exit
// code: 0 without errors, 1 with, 2 for a bad option.
int RunLint(const LintOptions& options, std::FILE* out, std::FILE* err);

}  // namespace sg
