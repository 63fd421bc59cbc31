#pragma once
// The state dump as an inspector: each component's field values, and snapshots at given times.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sg {

class World;

// Adds "fields" to every entry of dump["objects"] (as World::Dump wrote them): one object per
// entry of its "components", in the same order, written as a scene file writes a component
// ({ "component": type, "enabled": ..., field: value, ... }), with references as object paths
// ({ "ref": "Root/Child" }, plus "component" for a component other than a transform). Run-time
// state is included: the dump shows what the game holds, not only what an author set. Nothing
// else in the dump changes.
void DumpFields(const World& world, nlohmann::json& dump);

// The file of the `number`th snapshot (from 1) beside `path`: "out/state.json" ->
// "out/state.2.json", "state" -> "state.2".
std::string SnapshotPath(const std::string& path, int number);

// The times of the snapshots (unscaled seconds since launch), each due in the first frame that
// ends at or after it, as the input script's times are. Snapshots are numbered in time order.
class DumpSchedule {
public:
    explicit DumpSchedule(std::vector<double> times);
    // The numbers of the snapshots due at `unscaledTime` (each is given once), in order.
    std::vector<int> Due(double unscaledTime);
    // The times that were never due (the run ended first).
    std::vector<double> Pending() const;
    bool empty() const { return times_.empty(); }

private:
    std::vector<double> times_;
    size_t next_ = 0;
};

}  // namespace sg
