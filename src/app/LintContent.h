#pragma once
// Lint's checks of the content as a whole (see LintContent.cpp).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/LintModel.h"

namespace sg {

class SceneManagerState;

namespace lint {

// Scene files under the content's scenes folder that the build list does not name.
std::vector<std::filesystem::path> UnlistedSceneFiles(const SceneManagerState& scenes);

// Warns on each build scene that no scene reachable from the first one opens; `opens` maps each
// scene to the scene names its content opens.
void CheckReachable(const SceneManagerState& scenes,
                    const std::map<std::string, std::set<std::string>>& opens,
                    const Report& report);

}  // namespace lint
}  // namespace sg
