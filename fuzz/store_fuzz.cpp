// libFuzzer program: any bytes as a preference file must load, save and load again without
// losing or changing a value or leaving litter. How to build and run it: fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = sg::fuzz::Store({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "store_fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
