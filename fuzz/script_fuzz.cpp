// libFuzzer program: any bytes as an input script must parse or be refused with a line, and a
// script that parses must play without crashing or hanging. How to build and run it:
// fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = sg::fuzz::Script({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "script_fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
