// The fast reader and the syntax checker must agree on what is valid: the checker only speaks
// after the reader has refused a text, so a text the reader refuses and the checker accepts
// would fail with no place, and one the reader accepts and the checker refuses would load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/SyntaxCheck.h"

namespace sg::json {
namespace {

// Whether the checker (on the text with its comments and byte order mark blanked, as the
// document hands it over) finds the text valid.
bool CheckerAccepts(const std::string& text) {
    bool unclosed = false;
    std::string blanked = BlankComments(text, unclosed);
    if (blanked.rfind("\xEF\xBB\xBF", 0) == 0) blanked.replace(0, 3, "   ");
    SyntaxFault fault;
    return !unclosed && !FindSyntaxFault(blanked, fault);
}

void ExpectAgreement(const std::string& text) {
    Document doc;
    ParseError error;
    const bool read = Document::Parse(text, "t.json", doc, error);
    EXPECT_EQ(read, CheckerAccepts(text)) << "text: " << text << "\nerror: " << error.Describe();
    if (!read) {
        EXPECT_EQ(error.message.rfind("invalid JSON", 0), std::string::npos)
            << "a refusal the checker cannot place: " << text;
    }
}

TEST(JsonReaderAgreement, CommentsNumbersLiteralsAndStructureReadAsTheCheckerReadsThem) {
    const char* const cases[] = {
        "[1/**/,2]",
        "[1/**/2]",
        "[1// x\n]",
        "[1//x]",
        "{\"a\":1}/*x*/",
        "{\"a\":1}/*",
        "{\"a\":1}/* never * /",
        "/**/[]",
        "/*/[]",
        "/*/ */[]",
        "[1]/",
        "[1] //",
        "[/ 1]",
        "[\"a\\/b\"]",
        "{\"a\"/*k*/:/*v*/1}",
        "{\"a\"://\n1}",
        "[1,/*x*/]",
        "[1.5e3]",
        "[-0]",
        "[-]",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[1e+5]",
        "[1E-5]",
        "[123456789012345678]",
        "[1234567890123456789]",
        "[12345678901234567890]",
        "[-9223372036854775808]",
        "[-9223372036854775809]",
        "[1x]",
        "[1_]",
        "[1.2.3]",
        "[true]",
        "[tru]",
        "[truex]",
        "[nul]",
        "null",
        "nullx",
        "1",
        "\"s\"",
        " ",
        "",
        "[",
        "]",
        "{",
        "{}",
        "{\"a\"}",
        "{\"a\":}",
        "{,}",
        "[,]",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\":1 \"b\":2}",
        "[\"a\":1]",
        "{1:2}",
        "[[[]]]",
        "{\"a\":[{\"b\":[]}]}",
        "\xEF\xBB\xBF[]",
        "[\"\xEF\xBB\xBF\"]",
        "[\"\\u0000\"]",
        "[\"\\uD83D\\uDE00\"]",
        "[\"\\uD83D\"]",
        "[\"\\uDE00\"]",
        "[\"\\uD83Dx\"]",
        "[\"\\u12\"]",
        "[\"\\x\"]",
        "[\"\\",
        "[\"\\\"]",
        "[1]\x01",
        "[\x01]",
        "\t[\r\n1\r\n]\t",
    };
    for (const char* text : cases) ExpectAgreement(text);
}

TEST(JsonReaderAgreement, EveryStopByteIsFoundAtEveryPlaceOfAString) {
    // The reader scans strings eight bytes at a time: put each kind of byte that ends the plain
    // run at every position of strings around that width, also where the text ends early.
    struct Special {
        const char* bytes;
        const char* decoded;  // nullptr: the string is invalid
    };
    const Special specials[] = {
        {"\\\"", "\""},    {"\\n", "\n"},         {"\\u00e9", "\xC3\xA9"}, {"\xC3\xA9", "\xC3\xA9"},
        {"\x01", nullptr}, {"\n", nullptr},       {"\x7F", "\x7F"},        {"\xFF", nullptr},
        {"\\q", nullptr},  {"\xE2\x82", nullptr},
    };
    for (const Special& special : specials) {
        for (size_t length = 0; length <= 19; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                std::string body =
                    std::string(at, 'a') + special.bytes + std::string(length - at, 'b');
                const std::string text = "[\"" + body + "\"]";
                ExpectAgreement(text);
                ExpectAgreement("[\"" + body);  // no closing quote: the text ends in the string
                if (!special.decoded) continue;
                Document doc;
                ParseError error;
                ASSERT_TRUE(Document::Parse(text, "t.json", doc, error)) << error.Describe();
                EXPECT_EQ(doc.root().Items()[0].AsString(),
                          std::string(at, 'a') + special.decoded + std::string(length - at, 'b'))
                    << text;
            }
        }
    }
}

TEST(JsonReaderAgreement, LineStartsCountNewlinesInSpaceAndCommentsButNotInStrings) {
    const std::string text =
        "[ // one\n"
        "  /* two\n"
        "     three */ \"a//b\", \"c/*d\",\r\n"
        "  \"e\\nf\"\n"
        "]";
    Document doc;
    ParseError error;
    ASSERT_TRUE(Document::Parse(text, "t.json", doc, error)) << error.Describe();
    auto items = doc.root().Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].AsString(), "a//b");
    EXPECT_EQ(items[1].AsString(), "c/*d");
    EXPECT_EQ(doc.Where(items[0].offset()), "t.json:3:15");
    EXPECT_EQ(doc.Where(items[1].offset()), "t.json:3:23");
    EXPECT_EQ(doc.Where(items[2].offset()), "t.json:4:3");
    EXPECT_EQ(doc.Where(static_cast<uint32_t>(text.size() - 1)), "t.json:5:1");
}

}  // namespace
}  // namespace sg::json
