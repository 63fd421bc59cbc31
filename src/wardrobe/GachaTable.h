#pragma once
// The gacha's two draw tables, the one place they are written. The draw, the dump, the odds
// command and the in-game odds panel all read them from here.
//
// A draw is one value r in 0..99 (100 equally likely values); the first row whose range holds r
// names the kind. The ranges of each table are contiguous, in the order below, and cover 0..99
// (checked at compile time).
#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace sg {

// The 17 reward kinds, in the declaration order of Gacha's reward objects.
enum class GachaKind {
    Exp,
    Dress,
    Swimsuit,
    Sport,
    Bikini,
    Maid,
    Casual,
    Tanktop,
    Towel,
    Sweater,
    Ninja,
    Underwear,
    Jacket,
    Glass,
    Stocking,
    Hair,
    Hair2
};
inline constexpr int kGachaKindCount = 17;
const char* GachaKindName(GachaKind kind);
inline constexpr bool IsExperience(GachaKind kind) { return kind == GachaKind::Exp; }

struct GachaRow {
    int first;  // inclusive
    int last;   // inclusive
    GachaKind kind;
    constexpr int values() const { return last - first + 1; }
};

struct GachaTable {
    std::string_view name;  // "watched" or "skipped"
    std::span<const GachaRow> rows;

    // The kind the value r names; r outside 0..99 is clamped into it.
    GachaKind Lookup(int r) const;
    // Values (out of 100) that give `kind`; 0 when the table never gives it.
    int ValuesOf(GachaKind kind) const;
};

inline constexpr int kGachaValues = 100;

inline constexpr std::array<GachaRow, 17> kWatchedRows{{
    {0, 4, GachaKind::Swimsuit},
    {5, 9, GachaKind::Bikini},
    {10, 14, GachaKind::Maid},
    {15, 19, GachaKind::Dress},
    {20, 27, GachaKind::Jacket},
    {28, 33, GachaKind::Glass},
    {34, 41, GachaKind::Stocking},
    {42, 46, GachaKind::Tanktop},
    {47, 49, GachaKind::Towel},
    {50, 56, GachaKind::Hair},
    {57, 60, GachaKind::Sweater},
    {61, 67, GachaKind::Hair2},
    {68, 70, GachaKind::Ninja},
    {71, 76, GachaKind::Casual},
    {77, 78, GachaKind::Sport},
    {79, 80, GachaKind::Underwear},
    {81, 99, GachaKind::Exp},
}};

inline constexpr std::array<GachaRow, 9> kSkippedRows{{
    {0, 4, GachaKind::Swimsuit},
    {5, 9, GachaKind::Bikini},
    {10, 14, GachaKind::Maid},
    {15, 19, GachaKind::Dress},
    {20, 25, GachaKind::Jacket},
    {26, 30, GachaKind::Glass},
    {31, 35, GachaKind::Hair},
    {36, 40, GachaKind::Casual},
    {41, 99, GachaKind::Exp},
}};

template <size_t N>
constexpr bool CoversAllValues(const std::array<GachaRow, N>& rows) {
    int next = 0;
    for (const GachaRow& row : rows) {
        if (row.first != next || row.last < row.first) return false;
        next = row.last + 1;
    }
    return next == kGachaValues;
}
static_assert(CoversAllValues(kWatchedRows), "the watched table must cover 0..99 in order");
static_assert(CoversAllValues(kSkippedRows), "the skipped table must cover 0..99 in order");

// The table a completed video draws from, and the one a skipped (or unavailable) video does.
const GachaTable& WatchedTable();
const GachaTable& SkippedTable();
inline const GachaTable& TableFor(bool completed) {
    return completed ? WatchedTable() : SkippedTable();
}

// Where a draw's value comes from: the shared random generator, uniform over 0..99, unless a
// test has forced a source. Cleared with the module's class-wide state.
struct GachaDraw {
    static int Next();
    static void Force(std::function<int()> source);
    static void Unforce();
};

}  // namespace sg
