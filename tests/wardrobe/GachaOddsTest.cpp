// The published odds: a million draws per table against each kind's probability and the whole
// table (chi-square), and the printed odds against the tables the draw uses.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ui/Text.h"
#include "wardrobe/GachaOdds.h"
#include "wardrobe/GachaTable.h"
#include "wardrobe/WardrobeTestSupport.h"

namespace sg::test {
namespace {

// Checks the gacha odds from both ends: that random draws looked up in the watched and skipped
// tables fall as often as the rows say, and that the text and JSON odds repeat those same rows.
// The tables themselves supply the expected figures for the row checks, with the totals written
// out as fixed numbers. Further tests mix the two tables by a share of watched videos and open the
// odds through the in-game component.
class GachaOddsTest : public WardrobeTest {};

// The limit belongs to the number of rows, so a table that gains or loses a row needs a new one:
// 17 rows give 16 degrees of freedom and 39.252, 9 rows give 8 and 26.124.
struct TableCase {
    const GachaTable* table;
    double chiSquareLimit;  // the 0.1 % critical value for (rows - 1) degrees of freedom
};

TEST_F(GachaOddsTest, AMillionDrawsPerTableMatchEveryKindsProbabilityAndPassChiSquare) {
    constexpr int kDraws = 1000000;
    const std::vector<TableCase> cases = {{&WatchedTable(), 39.252}, {&SkippedTable(), 26.124}};
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(c.table->name));
        // Stops the case if the row count no longer fits the limit chosen above.
        ASSERT_EQ(c.table->rows.size(), c.table == &WatchedTable() ? 17u : 9u);
        // A fixed seed, set again for each table, makes the draws repeat from run to run, so the
        // statistical limits below cannot fail now and then by chance.
        Random::InitState(20261224);
        std::map<GachaKind, int> counts;
        for (int i = 0; i < kDraws; ++i) ++counts[c.table->Lookup(GachaDraw::Next())];
        double chiSquare = 0;
        for (const GachaRow& row : c.table->rows) {
            double p = row.values() / 100.0;
            double expected = kDraws * p;
            // The binomial standard deviation. For a kind at 8 %, 80000 draws are expected and the
            // deviation is about 271, so the check below allows a miss of about 1085.
            double sd = std::sqrt(kDraws * p * (1 - p));
            // Indexing adds a zero entry for a kind that was never drawn. Such a kind fails the
            // deviation check, while the size check at the end is left to catch kinds that have no
            // row.
            int seen = counts[row.kind];
            EXPECT_LE(std::abs(seen - expected), 4 * sd) << GachaKindName(row.kind) << ": " << seen;
            // Each row adds its squared miss relative to its expected count, so many small misses
            // can fail together although each is within its own limit. A row with no values would
            // divide by zero here.
            chiSquare += (seen - expected) * (seen - expected) / expected;
        }
        EXPECT_LT(chiSquare, c.chiSquareLimit);
        int total = 0;
        for (auto& [kind, n] : counts) total += n;
        EXPECT_EQ(total, kDraws);
        EXPECT_EQ(counts.size(), c.table->rows.size());  // no kind outside the table
    }
}

// The rows of one table as printed: "kind range fraction percent %".
std::vector<std::vector<std::string>> PrintedRows(const std::string& text,
                                                  const std::string& heading) {
    std::istringstream in(text);
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // A line starting with "After" opens a section, and only the one naming the wanted table
        // turns collecting on; the next such line turns it off again.
        if (line.rfind("After", 0) == 0) {
            inside = line.find("(" + heading + " table)") != std::string::npos;
            continue;
        }
        // Table rows are indented by two spaces, so unindented text inside a section is passed
        // over without ending it.
        if (!inside || line.rfind("  ", 0) != 0) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Drops the column titles and the totals line, which are indented like the rows. Splitting
        // on spaces means that a kind's name must be a single word to keep five words per row.
        if (!w.empty() && w[0] != "kind" && w[0] != "items") rows.push_back(w);
    }
    return rows;
}

TEST_F(GachaOddsTest, ThePrintedOddsAreTheTablesTheDrawUses) {
    std::string text = GachaOddsText();
    nlohmann::json json = GachaOddsJson();
    const GachaTable* tables[] = {&WatchedTable(), &SkippedTable()};
    // `t` indexes both this array and the JSON tables, so the JSON must list the watched table
    // first.
    for (int t = 0; t < 2; ++t) {
        const GachaTable& table = *tables[t];
        SCOPED_TRACE(std::string(table.name));
        auto printed = PrintedRows(text, std::string(table.name));
        ASSERT_EQ(printed.size(), table.rows.size());
        const nlohmann::json& rows = json["tables"][t]["rows"];
        ASSERT_EQ(rows.size(), table.rows.size());
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const GachaRow& row = table.rows[i];
            // A row holding a single value is printed as one number, not as a range from it to
            // itself.
            std::string range = row.first == row.last
                                    ? std::to_string(row.first)
                                    : std::to_string(row.first) + "-" + std::to_string(row.last);
            std::string fraction = std::to_string(row.values()) + "/100";
            EXPECT_EQ(printed[i],
                      (std::vector<std::string>{GachaKindName(row.kind), range, fraction,
                                                std::to_string(row.values()), "%"}));
            EXPECT_EQ(rows[i]["kind"], GachaKindName(row.kind));
            EXPECT_EQ(rows[i]["first"], row.first);
            EXPECT_EQ(rows[i]["last"], row.last);
            EXPECT_EQ(rows[i]["fraction"], fraction);
            // The draw has 100 equal values, so a row's count of values is also its percentage.
            EXPECT_DOUBLE_EQ(rows[i]["percent"].get<double>(), row.values());
        }
    }
    // The totals as the player reads them.
    EXPECT_NE(text.find("  items 81/100 (81 %), experience 19/100 (19 %)\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  items 41/100 (41 %), experience 59/100 (59 %)\n"), std::string::npos)
        << text;
    EXPECT_EQ(json["tables"][0]["items"]["values"], 81);
    EXPECT_EQ(json["tables"][1]["experience"]["values"], 59);
    // Without a share there is nothing to mix, so neither the JSON nor the text may have a
    // per-video part.
    EXPECT_FALSE(json.contains("perVideo"));
    EXPECT_EQ(text.find("Per video"), std::string::npos);
}

TEST_F(GachaOddsTest, PerVideoOddsMixTheTablesByTheShareOfVideosWatched) {
    struct Case {
        double share;
        const char* exp;     // 19 % watched, 59 % skipped
        const char* jacket;  // 8 % and 6 %
        const char* sport;   // 2 % and 0 %
        const char* items;
    };
    // Each figure is share * watched + (1 - share) * skipped. At 0.7, Exp is 0.7 * 19 + 0.3 * 59 =
    // 31 and Jacket is 0.7 * 8 + 0.3 * 6 = 7.4; at one third, Exp is 137 / 3, printed as 45.6667.
    const std::vector<Case> cases = {
        {1.0, "19", "8", "2", "81"},
        {0.0, "59", "6", "0", "41"},
        {0.5, "39", "7", "1", "61"},
        {0.7, "31", "7.4", "1.4", "69"},
        {1.0 / 3, "45.6667", "6.6667", "0.6667", "54.3333"},
        {2.0, "19", "8", "2", "81"},  // clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        std::string text = GachaOddsText(c.share);
        // The percentage must follow the name directly, which the rows of the two tables cannot
        // match because their range and fraction come first.
        EXPECT_NE(text.find("\n  Exp        " + std::string(c.exp) + " %\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("\n  Jacket     " + std::string(c.jacket) + " %\n"), std::string::npos);
        EXPECT_NE(text.find("\n  Sport      " + std::string(c.sport) + " %\n"), std::string::npos);
        EXPECT_NE(text.find("  items " + std::string(c.items) + " %"), std::string::npos);
        nlohmann::json json = GachaOddsJson(c.share);
        double sum = 0;
        for (const auto& k : json["perVideo"]["kinds"]) sum += k["percent"].get<double>();
        // Compared with a tolerance because shares such as one third do not add up exactly in
        // floating point.
        EXPECT_NEAR(sum, 100.0, 1e-9);
        // All 17 kinds stay listed at every share, even at 0, where Sport has 0 %.
        EXPECT_EQ(json["perVideo"]["kinds"].size(), 17u);
        EXPECT_EQ(FormatPercent(json["perVideo"]["experience"].get<double>()), c.exp);
    }
}

TEST_F(GachaOddsTest, TheOddsButtonShowsTheSameTableInTheGame) {
    // The component writes into the Text of its child, reached through the `oddsText` reference.
    Build(R"({ "objects": [ { "name": "Odds", "components": [
        { "component": "GachaOdds", "oddsText": { "ref": "Panel", "component": "Text" } } ],
        "children": [ { "name": "Panel", "components": [ { "component": "Text" } ] } ] } ] })");
    Frames(1);
    ASSERT_TRUE(world.CallOperation(Get<GachaOdds>("Odds"), "ShowOdds", Value::None(), true));
    EXPECT_EQ(Get<Text>("Odds/Panel").text, GachaOddsText());
}

}  // namespace
}  // namespace sg::test
