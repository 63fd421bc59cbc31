#pragma once
// The names the input module answers to: its virtual buttons and axes. Behaviours may ask for
// any name, but only these are ever fed (by a script, a test or a window), so a name outside
// them is a misspelling.
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// Buttons are case-sensitive ("e" is the event button, not the key E).
const std::vector<std::string>& KnownButtonNames();
const std::vector<std::string>& KnownAxisNames();
bool IsKnownButton(std::string_view name);
bool IsKnownAxis(std::string_view name);
// Every key code name ("A", "Space", "Mouse0", ...), in key-code order.
std::vector<std::string> KeyCodeNames();

}  // namespace sg
