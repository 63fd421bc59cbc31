// libFuzzer program: any bytes as a scene file must load and play without crashing or hanging.
// How to build and run it: fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = sg::fuzz::Scene({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "scene_fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
