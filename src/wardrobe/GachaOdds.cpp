/*
 * Turns the draw tables into odds, as aligned text and as JSON. Both outputs walk the watched
 * table and then the skipped one, count how many of the possible values each row covers, and
 * derive fractions and percentages from those counts. With a watched share they add, for each
 * kind, a blend of the two tables. The text rounds through FormatPercent, while the JSON keeps the
 * unrounded doubles. The rows are read at each call, so a changed range needs no edit here.
 */
#include "wardrobe/GachaOdds.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/ui/Text.h"
#include "wardrobe/GachaTable.h"

namespace sg {

namespace {

// Indexed by the table loops below, so the order must match theirs: watched first, skipped second.
constexpr const char* kWhen[] = {"a video watched to the end", "a video skipped or unavailable"};

// Counts of values, not percentages; for a table that covers the whole range the two add up to
// kGachaValues.
struct Split {
    int items = 0;
    int experience = 0;
};

// The conditional picks one of the two counters by reference, so a single += serves both. In the
// skipped table the rows before Exp cover 0-40, which gives 41 items and 59 experience.
Split SplitOf(const GachaTable& table) {
    Split s;
    for (const GachaRow& row : table.rows)
        (IsExperience(row.kind) ? s.experience : s.items) += row.values();
    return s;
}

// A row of a single value prints one number, so 7 to 7 gives "7" and 47 to 49 gives "47-49".
std::string Range(const GachaRow& row) {
    return row.first == row.last ? std::to_string(row.first)
                                 : std::to_string(row.first) + "-" + std::to_string(row.last);
}

std::string Fraction(int values) {
    return std::to_string(values) + "/" + std::to_string(kGachaValues);
}

// Starting from 100.0 keeps the division in floating point and the result right for a kGachaValues
// other than 100.
double Percent(int values) { return 100.0 * values / kGachaValues; }

// The chance of `values_w` out of 100 after a watched video and `values_s` after a skipped one.
double PerVideo(double q, int valuesWatched, int valuesSkipped) {
    // A mean weighted by q, which the callers clamp to 0..1 first. Jacket has 8 values watched and
    // 6 skipped, so q = 0.25 gives 2 + 4.5 = 6.5.
    return q * Percent(valuesWatched) + (1.0 - q) * Percent(valuesSkipped);
}

// Never cuts: a string at or over the width comes back whole and pushes the later columns right.
// The longest kind name, Underwear, has 9 characters and fits the 11 used below.
std::string Pad(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Every kind once, in the order of the watched table (which has all of them).
std::vector<GachaKind> AllKinds() {
    std::vector<GachaKind> kinds;
    for (const GachaRow& row : WatchedTable().rows)
        if (std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end())
            kinds.push_back(row.kind);
    // Adds nothing with the present tables; it keeps a kind that only the skipped table gives from
    // being left out of the per-video list.
    for (const GachaRow& row : SkippedTable().rows)
        if (std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end())
            kinds.push_back(row.kind);
    return kinds;
}

}  // namespace

// Formats with four decimals, then trims: 12.5 goes from "12.5000" to "12.5". The decimal point
// stops the trimming, so "100.0000" becomes "100." and then "100", with its own zeros kept.
std::string FormatPercent(double percent) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", percent);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and trims to "-0"; the sign is dropped
    // here.
    return s == "-0" ? "0" : s;
}

std::string GachaOddsText(std::optional<double> watchedShare) {
    std::string out = "Gacha odds: every draw takes one of " + std::to_string(kGachaValues) +
                      " equally likely values (0-" + std::to_string(kGachaValues - 1) + ").\n";
    const GachaTable* tables[] = {&WatchedTable(), &SkippedTable()};
    for (int t = 0; t < 2; ++t) {
        const GachaTable& table = *tables[t];
        out += "\nAfter " + std::string(kWhen[t]) + " (" + std::string(table.name) + " table):\n";
        out += "  " + Pad("kind", 11) + Pad("values", 8) + Pad("chance", 9) + "percent\n";
        for (const GachaRow& row : table.rows)
            out += "  " + Pad(GachaKindName(row.kind), 11) + Pad(Range(row), 8) +
                   Pad(Fraction(row.values()), 9) + FormatPercent(Percent(row.values())) + " %\n";
        Split s = SplitOf(table);
        out += "  items " + Fraction(s.items) + " (" + FormatPercent(Percent(s.items)) +
               " %), experience " + Fraction(s.experience) + " (" +
               FormatPercent(Percent(s.experience)) + " %)\n";
    }
    if (watchedShare) {
        // A share of 1.5 counts as 1, which leaves the watched table's odds alone.
        double q = std::clamp(*watchedShare, 0.0, 1.0);
        out +=
            "\nPer video, with " + FormatPercent(100.0 * q) + " % of videos watched to the end:\n";
        for (GachaKind kind : AllKinds())
            out += "  " + Pad(GachaKindName(kind), 11) +
                   FormatPercent(
                       PerVideo(q, WatchedTable().ValuesOf(kind), SkippedTable().ValuesOf(kind))) +
                   " %\n";
        // The two totals are blended like the kinds and still add up to 100: a share of 0.5 gives
        // items (81 + 41) / 2 = 61 and experience 39.
        Split w = SplitOf(WatchedTable()), s = SplitOf(SkippedTable());
        out += "  items " + FormatPercent(PerVideo(q, w.items, s.items)) + " %, experience " +
               FormatPercent(PerVideo(q, w.experience, s.experience)) + " %\n";
    }
    return out;
}

// Percentages are numbers here, not formatted strings, and "perVideo" is present only when a share
// was given.
nlohmann::json GachaOddsJson(std::optional<double> watchedShare) {
    nlohmann::json out;
    out["values"] = kGachaValues;
    nlohmann::json tables = nlohmann::json::array();
    const GachaTable* all[] = {&WatchedTable(), &SkippedTable()};
    for (int t = 0; t < 2; ++t) {
        const GachaTable& table = *all[t];
        nlohmann::json rows = nlohmann::json::array();
        for (const GachaRow& row : table.rows)
            rows.push_back({{"kind", GachaKindName(row.kind)},
                            {"first", row.first},
                            {"last", row.last},
                            {"values", row.values()},
                            {"fraction", Fraction(row.values())},
                            {"percent", Percent(row.values())}});
        Split s = SplitOf(table);
        // The library reads a brace list made only of pairs that begin with a string as an object,
        // hence the nested braces. rows is built anew in each pass, so it can be moved out.
        tables.push_back(
            {{"name", table.name},
             {"when", kWhen[t]},
             {"rows", std::move(rows)},
             {"items", {{"values", s.items}, {"percent", Percent(s.items)}}},
             {"experience", {{"values", s.experience}, {"percent", Percent(s.experience)}}}});
    }
    out["tables"] = std::move(tables);
    if (watchedShare) {
        double q = std::clamp(*watchedShare, 0.0, 1.0);
        nlohmann::json kinds = nlohmann::json::array();
        for (GachaKind kind : AllKinds())
            kinds.push_back({{"kind", GachaKindName(kind)},
                             {"percent", PerVideo(q, WatchedTable().ValuesOf(kind),
                                                  SkippedTable().ValuesOf(kind))}});
        Split w = SplitOf(WatchedTable()), s = SplitOf(SkippedTable());
        // Reports the clamped share, the one the figures were computed with, not the caller's
        // argument.
        out["perVideo"] = {{"watchedShare", q},
                           {"kinds", std::move(kinds)},
                           {"items", PerVideo(q, w.items, s.items)},
                           {"experience", PerVideo(q, w.experience, s.experience)}};
    }
    return out;
}

// Passes no share, so the panel shows the two tables without the per-video part.
void GachaOdds::ShowOdds() { oddsText->text = GachaOddsText(); }

void GachaOdds::Describe(Registry& r) {
    r.Component<GachaOdds>("GachaOdds")
        .Base<Behaviour>()
        .Doc(
            "The gacha's published odds: ShowOdds writes both draw tables (kind, values, chance "
            "out "
            "of 100 and in percent, items against experience) into oddsText, from the tables the "
            "draw itself uses.")
        .Field("oddsText", &GachaOdds::oddsText, "the panel's text")
        .Op("ShowOdds", &GachaOdds::ShowOdds);
}

}  // namespace sg
