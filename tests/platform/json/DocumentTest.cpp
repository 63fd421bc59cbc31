/*
 * Exercises parsing from text to a tree of nodes, and the promises that tree makes to its readers.
 * Text goes through Document::Parse or ParseFile, and the tests then walk the result from root()
 * through Items(), Members() and Find(), and turn byte offsets back into line and column. The
 * cases cover positions, value conversions, duplicate keys, the nesting limit, growth of the
 * reader's scratch stacks, moves and file errors. A document passed to a failing parse is expected
 * to keep its earlier content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "platform/json/Json.h"

namespace sg::json {
namespace {

// Uses EXPECT, since a gtest ASSERT returns without a value and can't stand in a function that
// returns a Document. After a failed parse the test therefore goes on with a default document, and
// the log shows the parse error first.
Document MustParse(const std::string& text, const std::string& file = "test.json") {
    Document doc;
    ParseError error;
    EXPECT_TRUE(Document::Parse(text, file, doc, error)) << error.Describe();
    return doc;
}

// Renders an offset as "line:column", both counted from 1, so that one string comparison checks
// both numbers.
std::string At(const Document& doc, uint32_t offset) {
    Position p = doc.PositionOf(offset);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
}

TEST(JsonDocument, KeepsThePositionOfEveryValueAndKey) {
    const std::string text =
        "// header\n"                            // line 1
        "{\n"                                    // 2
        "  /* a block\n"                         // 3
        "     comment */ \"name\": \"Door\",\n"  // 4
        "\t\"list\": [1, 2.5, -3],\n"            // 5
        "  \"nested\": {\"x\": null}\n"          // 6
        "}\n";
    Document doc = MustParse(text, "scene.json");
    const Node& root = doc.root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(At(doc, root.offset()), "2:1");

    auto members = root.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(At(doc, members[0].keyOffset), "4:17");
    EXPECT_EQ(At(doc, members[0].value.offset()), "4:25");
    EXPECT_EQ(At(doc, members[1].keyOffset), "5:2");
    auto list = members[1].value.Items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(At(doc, members[1].value.offset()), "5:10");
    EXPECT_EQ(At(doc, list[1].offset()), "5:14");
    EXPECT_EQ(At(doc, list[2].offset()), "5:19");
    const Node* nested = root.Find("nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(At(doc, nested->Members()[0].keyOffset), "6:14");
    EXPECT_EQ(At(doc, nested->Find("x")->offset()), "6:19");
    EXPECT_EQ(doc.Where(members[0].value.offset()), "scene.json:4:25");
}

// Every offset must point at the first character of its value, and every key offset at the
// key's opening quote, across a document large enough to span many scanner blocks.
void ExpectOffsetsPointAtValues(const Node& node, const std::string& text) {
    // Reads the original text, not the blanked copy, so a comment that shifted even one byte would
    // show up here.
    const char first = text[node.offset()];
    switch (node.kind()) {
        case Kind::Null:
            EXPECT_EQ(first, 'n');
            break;
        case Kind::Bool:
            EXPECT_EQ(first, node.AsBool() ? 't' : 'f');
            break;
        case Kind::Number:
            EXPECT_TRUE(first == '-' || (first >= '0' && first <= '9')) << first;
            break;
        case Kind::String:
            EXPECT_EQ(first, '"');
            break;
        case Kind::Array:
            EXPECT_EQ(first, '[');
            break;
        case Kind::Object:
            EXPECT_EQ(first, '{');
            break;
    }
    // No test on the kind is needed: Items() and Members() are empty for nodes of another kind,
    // which also ends the recursion at scalars.
    for (const Node& item : node.Items()) ExpectOffsetsPointAtValues(item, text);
    for (const Member& member : node.Members()) {
        // Rebuilds the key with its quotes and compares it in place. This holds only for keys
        // without escapes, because member.key is the decoded text: a key written a\"b would be one
        // byte shorter than its source.
        std::string quoted = "\"";
        quoted.append(member.key).push_back('"');
        EXPECT_EQ(text.compare(member.keyOffset, quoted.size(), quoted), 0) << member.key;
        ExpectOffsetsPointAtValues(member.value, text);
    }
}

TEST(JsonDocument, OffsetsPointAtTheirValuesThroughoutALargeDocument) {
    std::string text = "{\"objects\": [\n";
    // Each record mixes what could upset the scanner: a block comment across a newline, a line
    // comment with an unmatched quote, and a string that holds comment markers. The records also
    // differ in length as the index gains digits, so they fall differently on the scanner's
    // blocks.
    for (int i = 0; i < 300; ++i) {
        if (i > 0) text += ",\n";
        text += "  { \"id\": \"obj" + std::to_string(i) +
                "\", /* block\n comment */ \"active\": " + (i % 2 ? "true" : "false") +
                ", // line comment \"with a quote\n    \"position\": [" + std::to_string(i) +
                ", -0.5, 1e2], \"parent\": null, \"note\": \"a // b /* c\" }";
    }
    text += "\n]}\n";
    Document doc = MustParse(text);
    ASSERT_EQ(doc.root().Find("objects")->Size(), 300u);
    ExpectOffsetsPointAtValues(doc.root(), text);
    EXPECT_EQ(doc.root().Find("objects")->Items()[299].Find("note")->AsString(), "a // b /* c");
}

TEST(JsonDocument, ReadsEveryKind) {
    // The expected kinds below follow the order of these ten items, so the two lists must be
    // changed together.
    Document doc = MustParse(R"([null, true, false, 0, -12, 1.5, "s", [], {}, [[1], {"k": [2]}]])");
    auto items = doc.root().Items();
    ASSERT_EQ(items.size(), 10u);
    const Kind kinds[] = {Kind::Null,   Kind::Bool,   Kind::Bool,  Kind::Number, Kind::Number,
                          Kind::Number, Kind::String, Kind::Array, Kind::Object, Kind::Array};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].kind(), kinds[i]) << i;
    EXPECT_TRUE(items[1].AsBool());
    EXPECT_FALSE(items[2].AsBool());
    EXPECT_TRUE(items[3].IsInteger());
    EXPECT_EQ(items[4].AsInt64(), -12);
    // A number written with a fraction is not an integer; AsDouble is the exact way to read it.
    EXPECT_FALSE(items[5].IsInteger());
    EXPECT_DOUBLE_EQ(items[5].AsDouble(), 1.5);
    EXPECT_EQ(items[6].AsString(), "s");
    EXPECT_EQ(items[7].Size(), 0u);
    EXPECT_EQ(items[8].Size(), 0u);
    // Goes down through [[1], {"k": [2]}]: item 1 is the object, and its "k" holds an array whose
    // only item is 2.
    EXPECT_EQ(items[9].Items()[1].Find("k")->Items()[0].AsInt64(), 2);
    EXPECT_STREQ(Node::KindName(Kind::Bool), "boolean");
    EXPECT_STREQ(Node::KindName(Kind::Object), "object");

    // Asking a node for the wrong kind gives a neutral value, never garbage.
    EXPECT_EQ(items[6].AsInt64(), 0);
    // An empty range instead of a failure lets callers loop over a node without checking its kind
    // first.
    EXPECT_TRUE(items[6].Items().empty());
    EXPECT_EQ(items[6].Find("k"), nullptr);
    EXPECT_EQ(items[6].Size(), 0u);
    EXPECT_EQ(items[3].AsString(), "");
}

TEST(JsonDocument, ReadsAScalarRoot) {
    // The Document here is a temporary that lives until the end of the full expression. Its root
    // may be used within the statement but must not be kept beyond it.
    EXPECT_EQ(MustParse("  42 // answer").root().AsInt64(), 42);
    EXPECT_EQ(MustParse("\"x\"").root().AsString(), "x");
    EXPECT_TRUE(MustParse("null").root().IsNull());
    // The newline is byte 0 and the two spaces are bytes 1 and 2, so the value starts at offset 3.
    EXPECT_EQ(MustParse("\n  true").root().offset(), 3u);
    EXPECT_TRUE(MustParse("true // yes").root().AsBool());
}

TEST(JsonDocument, UnescapesStrings) {
    Document doc = MustParse(R"(["\u00e9\ud83d\ude00", "\n\t\"\\\/\b\f\r", "caf\u00E9 é", ""])");
    auto items = doc.root().Items();
    // The pair d83d, de00 joins into one code point: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1F600,
    // four bytes in UTF-8. Encoding each half by itself would give six bytes of invalid UTF-8.
    EXPECT_EQ(items[0].AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(items[1].AsString(), "\n\t\"\\/\b\f\r");
    EXPECT_EQ(items[2].AsString(), "caf\xC3\xA9 \xC3\xA9");
    EXPECT_EQ(items[3].AsString(), "");
    Document keys = MustParse(R"({"a\"b": 1})");
    // Keys are decoded like values, and Find compares with the decoded form.
    EXPECT_EQ(keys.root().Members()[0].key, "a\"b");
    EXPECT_NE(keys.root().Find("a\"b"), nullptr);
}

// IsInteger is true only for numbers written without fraction or exponent that fit int64, so 1e3
// is not one although its value is whole. For the others AsInt64 cuts toward zero (-2.9 gives -2)
// and stops at the int64 limits (1e300 gives max). 9007199254740993 is 2^53 + 1: exact as an
// integer, but rounded to 2^53 as a double.
TEST(JsonDocument, KeepsIntegersExactAndTheRestAsDoubles) {
    struct NumberCase {
        const char* text;
        bool integer;
        int64_t asInt;
        double asDouble;
    };
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    const NumberCase cases[] = {
        {"9223372036854775807", true, max, 9223372036854775807.0},
        {"-9223372036854775808", true, min, -9223372036854775808.0},
        {"9007199254740993", true, 9007199254740993,
         9007199254740992.0},  // not representable as a double
        {"9223372036854775808", false, max, 9223372036854775808.0},  // beyond int64: a double
        {"-0", true, 0, 0.0},
        {"1e3", false, 1000, 1000.0},
        {"2.9", false, 2, 2.9},
        {"-2.9", false, -2, -2.9},
        {"1e300", false, max, 1e300},
        {"-1e300", false, min, -1e300},
        {"1e-400", false, 0, 0.0},
        {"0.1234567890123456789012", false, 0,
         0.12345678901234568},  // more digits than 64 bits hold
        {"123456789012345678901234567890.5", false, max, 1.2345678901234568e29},
    };
    for (const NumberCase& c : cases) {
        Document doc = MustParse(std::string("[") + c.text + "]");
        const Node& n = doc.root().Items()[0];
        EXPECT_TRUE(n.IsNumber()) << c.text;
        EXPECT_EQ(n.IsInteger(), c.integer) << c.text;
        EXPECT_EQ(n.AsInt64(), c.asInt) << c.text;
        // Compares within a few units in the last place, so the final digit of a long decimal may
        // differ, and -0 equals 0.
        EXPECT_DOUBLE_EQ(n.AsDouble(), c.asDouble) << c.text;
    }
}

TEST(JsonDocument, KeepsDuplicateKeysInOrderAndFindsTheFirst) {
    Document doc = MustParse(R"({"a": 1, "b": 2, "a": 3})");
    auto members = doc.root().Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].key, "a");
    EXPECT_EQ(members[1].key, "b");
    EXPECT_EQ(members[2].key, "a");
    EXPECT_EQ(members[2].value.AsInt64(), 3);
    // Find returns the first match; the later "a" with value 3 can be reached only through
    // Members().
    EXPECT_EQ(doc.root().Find("a")->AsInt64(), 1);
    EXPECT_EQ(doc.root().Find("c"), nullptr);
}

TEST(JsonDocument, AcceptsNestingUpToTheLimitAndRefusesDeeper) {
    // The limit itself is allowed: 256 open brackets parse, and the innermost array is empty.
    std::string ok = std::string(256, '[') + std::string(256, ']');
    Document doc = MustParse(ok);
    const Node* n = &doc.root();
    // Starts at 1 because the root array is the first level. Each step enters an array's single
    // item, and the loop stops at the empty one.
    int depth = 1;
    while (!n->Items().empty()) {
        n = &n->Items()[0];
        ++depth;
    }
    EXPECT_EQ(depth, 256);

    ParseError error;
    // The object is level 1, so the last of the 256 brackets opens level 257. Five characters come
    // before the brackets, which places that one at column 5 + 256 = 261.
    std::string deep = "{\"a\":" + std::string(256, '[') + std::string(256, ']') + "}";
    EXPECT_FALSE(Document::Parse(deep, "deep.json", doc, error));
    EXPECT_EQ(error.Describe(), "deep.json:1:261: nesting deeper than 256 levels");
    // Far deeper input must fail the same way, not exhaust the stack.
    EXPECT_FALSE(Document::Parse(std::string(200000, '['), "deeper.json", doc, error));
    EXPECT_EQ(error.message, "nesting deeper than 256 levels");
}

TEST(JsonDocument, KeepsEveryValueWhenNestedContainersOutgrowTheReadersScratchSpace) {
    // Members and items still open sit on scratch stacks that grow while nested containers are
    // read. A reader thread of its own starts with empty stacks, so they grow mid-document here.
    // Every number is its place: outer member, item, inner member.
    std::string text = "{";
    for (int m = 0; m < 300; ++m) {
        text += (m ? ", \"m" : "\"m") + std::to_string(m) + "\": ";
        // Member 150 holds the array, and item 300 of that array holds the object. Both containers
        // sit in the middle, so their parents have entries pending before they open and more to
        // read after they close.
        if (m != 150) {
            text += std::to_string(m);
            continue;
        }
        text += "[";
        for (int i = 0; i < 600; ++i) {
            if (i) text += ", ";
            if (i != 300) {
                // Outer values stay below 300, items run from 1000 to 1599 and inner members from
                // 5000 to 5999. The ranges don't meet, so a value that ends up at the wrong level
                // can't pass for the right one.
                text += std::to_string(1000 + i);
                continue;
            }
            text += "{";
            for (int k = 0; k < 1000; ++k)
                text +=
                    (k ? ", \"k" : "\"k") + std::to_string(k) + "\": " + std::to_string(5000 + k);
            text += "}";
        }
        text += "]";
    }
    text += "}";
    std::string problems;
    // Captures locals by reference, so they have to outlive the thread; the join below guarantees
    // that. The lambda writes its findings into problems, and the test reads them only after the
    // join.
    std::thread reader([&] {
        Document doc;
        ParseError error;
        if (!Document::Parse(text, "big.json", doc, error)) {
            problems = error.Describe();
            return;
        }
        // Collects failures instead of stopping at the first, so one run shows which places were
        // damaged. For a value lost at item 300's edge the text would name items such as "item
        // 299".
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) problems += what + "; ";
        };
        const auto members = doc.root().Members();
        expect(members.size() == 300, "outer member count");
        for (size_t m = 0; m < members.size(); ++m) {
            expect(members[m].key == "m" + std::to_string(m), "key of m" + std::to_string(m));
            if (m != 150) {
                expect(members[m].value.AsInt64() == static_cast<int64_t>(m),
                       "value of m" + std::to_string(m));
                continue;
            }
            const auto items = members[m].value.Items();
            expect(items.size() == 600, "item count");
            for (size_t i = 0; i < items.size(); ++i) {
                if (i != 300) {
                    expect(items[i].AsInt64() == static_cast<int64_t>(1000 + i),
                           "item " + std::to_string(i));
                    continue;
                }
                const auto inner = items[i].Members();
                expect(inner.size() == 1000, "inner member count");
                for (size_t k = 0; k < inner.size(); ++k)
                    expect(inner[k].key == "k" + std::to_string(k) &&
                               inner[k].value.AsInt64() == static_cast<int64_t>(5000 + k),
                           "inner member " + std::to_string(k));
            }
        }
    });
    reader.join();
    EXPECT_EQ(problems, "");
}

// Views and node pointers taken before a move must stay valid after it, so moving hands over the
// tree's storage without relocating nodes or strings. The long name matters: a short one could sit
// inside a string object and change address with it.
TEST(JsonDocument, TreeSurvivesMovingTheDocument) {
    std::string text =
        "{\"name\": \"a string long enough to be on the heap\", \"list\": [1, 2, 3]}";
    Document first = MustParse(text);
    std::string_view name = first.root().Find("name")->AsString();
    const Node* list = first.root().Find("list");
    Document moved = std::move(first);
    Document assigned;
    // Move assignment is a separate path from move construction, so the tree goes through both.
    assigned = std::move(moved);
    EXPECT_EQ(name, "a string long enough to be on the heap");
    EXPECT_EQ(assigned.root().Find("list"), list);
    EXPECT_EQ(list->Items()[2].AsInt64(), 3);
    EXPECT_TRUE(first.root().IsNull())
        << "a moved-from document must not point into the tree it gave away";
}

TEST(JsonDocument, BlankedByteOrderMarkKeepsColumns) {
    // The mark takes three bytes that count as columns, so the brace is at offset 3 and column 4.
    Document doc = MustParse("\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(doc.root().Find("a")->AsInt64(), 1);
    EXPECT_EQ(At(doc, doc.root().offset()), "1:4");
}

TEST(JsonDocument, ParseFileNamesTheFileAndReportsUnreadableOnes) {
    auto dir =
        std::filesystem::temp_directory_path() / ("sg_json_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "scene.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is parsed.
    std::ofstream(path, std::ios::binary) << "{\n  \"a\": [1,\n  2,]\n}";

    Document doc;
    ParseError error;
    EXPECT_FALSE(Document::ParseFile(path, doc, error));
    // The error points at the comma, column 4 of "  2,]", not at the bracket after it.
    EXPECT_EQ(error.Describe(), path.string() + ":3:4: trailing comma before ']'");

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"a\": [1, 2]} // fine";
    ASSERT_TRUE(Document::ParseFile(path, doc, error)) << error.Describe();
    EXPECT_EQ(doc.fileName(), path.string());
    EXPECT_EQ(doc.root().Find("a")->Size(), 2u);

    for (const auto& bad : {dir / "missing.json", dir}) {
        EXPECT_FALSE(Document::ParseFile(bad, doc, error));
        EXPECT_EQ(error.line, 0);
        EXPECT_EQ(error.file, bad.string());
        // rfind with start 0 can only match at the beginning, which makes it a prefix test. The
        // wording after "cannot " is left open.
        EXPECT_EQ(error.Describe().rfind(bad.string() + ": cannot ", 0), 0u) << error.Describe();
    }
    EXPECT_EQ(doc.root().Find("a")->Size(), 2u) << "a failed parse leaves the document as it was";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sg::json
