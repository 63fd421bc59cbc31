#pragma once
// Lint's checks of what crosses a reference: scene names against the build list, step and
// variable indices, input names, named messages and their receivers, enumeration numbers and
// values the platform refuses. `storygame lint` runs them on every scene; `play --strict` runs
// them on its first scene before the first frame.
#include <string>

namespace sg {

class World;

// Checks the scene `scene` as the loader made it in `world` (opened, before its first frame)
// and logs each finding: errors as errors, warnings as warnings, hints at information level,
// each with file:line:column, object, component and field. Returns the number of errors.
int LintReferences(World& world, const std::string& scene);

}  // namespace sg
