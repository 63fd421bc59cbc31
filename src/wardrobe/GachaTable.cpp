/*
 * Gives draws their values and their meaning. Next supplies a number, from the forced source if
 * one is set and from the random generator otherwise, and Lookup finds the row that holds it. The
 * forced source is shared by the whole program and stays until Unforce.
 */
#include "wardrobe/GachaTable.h"

#include <algorithm>
#include <utility>

#include "platform/core/Random.h"

namespace sg {

namespace {
// A local static is built on first use, so it is ready whenever the first draw or Force comes.
std::function<int()>& Forced() {
    static std::function<int()> source;
    return source;
}
}  // namespace

const char* GachaKindName(GachaKind kind) {
    static constexpr const char* kNames[kGachaKindCount] = {
        "Exp",    "Dress",   "Swimsuit", "Sport",   "Bikini", "Maid",
        "Casual", "Tanktop", "Towel",    "Sweater", "Ninja",  "Underwear",
        "Jacket", "Glass",   "Stocking", "Hair",    "Hair2"};
    return kNames[static_cast<int>(kind)];
}

GachaKind GachaTable::Lookup(int r) const {
    // A forced source may return a number outside the range: 250 becomes 99, which is Exp in both
    // tables.
    r = std::clamp(r, 0, kGachaValues - 1);
    for (const GachaRow& row : rows)
        if (r >= row.first && r <= row.last) return row.kind;
    return rows.back().kind;  // unreachable: the rows cover 0..99
}

int GachaTable::ValuesOf(GachaKind kind) const {
    int n = 0;
    for (const GachaRow& row : rows)
        if (row.kind == kind) n += row.values();
    return n;
}

const GachaTable& WatchedTable() {
    static const GachaTable table{"watched", kWatchedRows};
    return table;
}

const GachaTable& SkippedTable() {
    static const GachaTable table{"skipped", kSkippedRows};
    return table;
}

int GachaDraw::Next() {
    if (const auto& forced = Forced()) return forced();
    return Random::Range(0, kGachaValues);  // the maximum is excluded: 0..99
}

void GachaDraw::Force(std::function<int()> source) { Forced() = std::move(source); }

void GachaDraw::Unforce() { Forced() = nullptr; }

}  // namespace sg
