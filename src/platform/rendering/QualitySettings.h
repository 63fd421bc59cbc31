#pragma once
// Quality levels by index, 0 (lowest) to 5 (highest). The level lives in the world's
// RenderState; headless, it changes nothing but what the dump and behaviours read back.
#include <string>
#include <vector>

namespace sg {

struct QualitySettings {
    static int GetQualityLevel();
    // Out-of-range levels are clamped to 0..5 with a warning. Expensive changes (anti-aliasing
    // and the like) have no headless counterpart, so the flag is accepted and ignored.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
};

}  // namespace sg
