// Fuzz target: any bytes as a scene file must load without crashing, hanging or leaking.
// Build with clang: cmake -DSG_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ ...; run
// build/.../fuzz/scene_fuzz corpus/.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = (sg::RegisterAllTypes(), true);
    (void)registered;
    sg::World world;
    world.scenes().OpenFromText(std::string(reinterpret_cast<const char*>(data), size), "Fuzz");
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    return 0;
}
