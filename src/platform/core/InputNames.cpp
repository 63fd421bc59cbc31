/*
 * Holds the fixed lists of button and axis names, answers exact-match lookups on them, and builds
 * the list of key names from the key code table.
 */
#include "platform/core/InputNames.h"

#include <algorithm>

#include "platform/core/Input.h"

namespace sg {

// Built on the first call and shared afterwards, so callers can keep the reference.
const std::vector<std::string>& KnownButtonNames() {
    // The usual virtual buttons, plus the game's own: the event button "e", "Run" (held to run)
    // and "Ghost" (ghost mode).
    static const std::vector<std::string> names = {"Fire1",  "Fire2", "Fire3", "Jump", "Submit",
                                                   "Cancel", "Run",   "Ghost", "e"};
    return names;
}

const std::vector<std::string>& KnownAxisNames() {
    static const std::vector<std::string> names = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                   "Mouse ScrollWheel"};
    return names;
}

// Compares exactly: "Jump" is known, "jump" is not.
bool IsKnownButton(std::string_view name) {
    const auto& names = KnownButtonNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsKnownAxis(std::string_view name) {
    const auto& names = KnownAxisNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> KeyCodeNames() {
    std::vector<std::string> out;
    // Starts at 1 to leave out "None", which matches the names ParseKeyCode accepts.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        out.emplace_back(KeyCodeName(static_cast<KeyCode>(i)));
    return out;
}

}  // namespace sg
