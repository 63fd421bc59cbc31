/*
 * Stores float and colour overrides in two separate lists of name and value pairs. Setters go
 * through Put and readers through Get, so a name appears at most once per list, though the same
 * name may be held as both a float and a colour.
 */
#include "platform/rendering/MaterialPropertyBlock.h"

namespace sg {

namespace {
template <class V>
void Put(std::vector<std::pair<std::string, V>>& list, const std::string& name, V value) {
    for (auto& [n, v] : list)
        if (n == name) {
            v = value;
            return;
        }
    list.emplace_back(name, value);
}
// Returns a pointer into the list, valid until the list next changes, or null when the name is
// absent. That null lets HasFloat tell a stored 0 from a missing property, which GetFloat reads
// alike.
template <class V>
const V* Get(const std::vector<std::pair<std::string, V>>& list, const std::string& name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
}  // namespace

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    Put(floats_, name, value);
}
float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    const float* v = Get(floats_, name);
    return v ? *v : 0.0f;
}
void MaterialPropertyBlock::SetColor(const std::string& name, Color value) {
    Put(colors_, name, value);
}
Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    const Color* v = Get(colors_, name);
    return v ? *v : Color::clear;
}
bool MaterialPropertyBlock::HasFloat(const std::string& name) const {
    return Get(floats_, name) != nullptr;
}
bool MaterialPropertyBlock::HasColor(const std::string& name) const {
    return Get(colors_, name) != nullptr;
}
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}

}  // namespace sg
