#include "app/DumpFields.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

namespace {

using nlohmann::json;

// Same tolerance as the play loop's time limit, so a snapshot at 2 s falls in the frame that
// ends at 2 s however the steps add up.
constexpr double kEps = 1e-6;

json ComponentFields(Component& c) {
    json out = json::object();
    out["component"] = c.TypeName();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) out["enabled"] = b->enabled();
    std::unordered_set<std::string> seen;
    for (const TypeInfo* t = c.typeInfo(); t; t = t->base) {
        void* self = t->castComponent ? t->castComponent(&c) : &c;
        for (const FieldInfo& f : t->fields) {
            if (!f.write || !seen.insert(f.name).second) continue;
            // Each field on its own: text that does not parse (a string that is not UTF-8)
            // loses only that field.
            json value = json::parse(f.write(self), nullptr, false);
            if (!value.is_discarded()) out[f.name] = std::move(value);
        }
    }
    return out;
}

}  // namespace

void DumpFields(const World& world, nlohmann::json& dump) {
    using nlohmann::json;
    auto objects = dump.find("objects");
    if (objects == dump.end() || !objects->is_array()) return;
    // World::Dump lists the objects in this order; an entry is matched by its path as well, so a
    // dump that was changed in between is left as it is rather than given another's fields.
    std::vector<GameObject*> all = world.AllObjects();
    if (all.size() != objects->size()) return;
    for (size_t i = 0; i < all.size(); ++i) {
        json& entry = (*objects)[i];
        if (!entry.is_object() || entry.value("path", std::string()) != all[i]->Path()) continue;
        json fields = json::array();
        for (const auto& c : all[i]->components()) fields.push_back(ComponentFields(*c));
        entry["fields"] = std::move(fields);
    }
}

std::string SnapshotPath(const std::string& path, int number) {
    std::filesystem::path p(path);
    std::string name = p.stem().string() + "." + std::to_string(number) + p.extension().string();
    return (p.parent_path() / name).string();
}

DumpSchedule::DumpSchedule(std::vector<double> times) : times_(std::move(times)) {
    std::sort(times_.begin(), times_.end());
}

std::vector<int> DumpSchedule::Due(double unscaledTime) {
    std::vector<int> due;
    while (next_ < times_.size() && unscaledTime + kEps >= times_[next_])
        due.push_back(static_cast<int>(++next_));
    return due;
}

std::vector<double> DumpSchedule::Pending() const {
    return std::vector<double>(times_.begin() + static_cast<std::ptrdiff_t>(next_), times_.end());
}

}  // namespace sg
