/*
 * Forwards the quality level to the current world's RenderState, which does the clamping and
 * stores it.
 */
#include "platform/rendering/QualitySettings.h"

#include "platform/core/World.h"
#include "platform/rendering/RenderState.h"

namespace sg {

int QualitySettings::GetQualityLevel() { return RenderSettings::Get().qualityLevel(); }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    RenderSettings::Get().SetQualityLevel(level);
}

// The position is the level: 0 is "Very Low" and 5 is "Ultra", so the order matters.
std::vector<std::string> QualitySettings::names() {
    return {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
}

}  // namespace sg
