/*
 * Fixes the wording and the exact place of parse errors, both of which reach the user through
 * ParseError::Describe. A table pairs malformed texts with the line, column and message expected
 * for each. Another test covers errors that have no position.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"

namespace sg::json {
namespace {

// Line and column count from 1, and the column counts bytes. Which byte is named depends on the
// error. A missing separator is reported at the token found instead: "[1 2]" gives column 4. A
// trailing comma is reported at the comma, so "[1, 2, ]" gives 6. An unclosed container or string
// is reported where it opens, and the innermost container wins: "{\"a\": [1," gives 7, the
// bracket.
struct BadCase {
    std::string text;
    int line;
    int column;
    std::string message;
};

TEST(JsonParseError, NamesTheExactPlaceAndWhatWasExpected) {
    const BadCase cases[] = {
        {"{\"a\": 1\n \"b\": 2}", 2, 2, "expected ',' or '}' after an object member"},
        {"[1 2]", 1, 4, "expected ',' or ']' after an array element"},
        {"[1}", 1, 3, "expected ',' or ']' after an array element"},
        {"{\"a\": 1,\n}", 1, 8, "trailing comma before '}'"},
        {"[1, 2, ]", 1, 6, "trailing comma before ']'"},
        {"{\"a\" 1}", 1, 6, "expected ':' after an object key"},
        {"{\"a\"}", 1, 5, "expected ':' after an object key"},
        {"{a: 1}", 1, 2, "expected a string key or '}'"},
        {"{\"a\": 1, 2}", 1, 10, "expected a string key after ','"},
        {"{\"a\": }", 1, 7, "expected a value after ':'"},
        {"[1,,2]", 1, 4, "expected a value after ','"},
        {"[.5]", 1, 2, "expected a value or ']'"},
        {"{\"a\": \"abc\n}", 1, 7, "unterminated string"},
        {"[\"abc", 1, 2, "unterminated string"},
        {"[tru]", 1, 2, "invalid literal 'tru' (expected true, false or null)"},
        {"{\"a\": nullx}", 1, 7, "invalid literal 'nullx' (expected true, false or null)"},
        {"[01]", 1, 2, "invalid number"},
        {"[1.]", 1, 2, "invalid number"},
        {"[-]", 1, 2, "invalid number"},
        {"[1e+]", 1, 2, "invalid number"},
        {"[12ab]", 1, 2, "invalid number"},
        {"[1e400]", 1, 2, "number out of range"},
        {"[-9223372036854775809]", 1, 2, "number out of range"},
        {"[18446744073709551616]", 1, 2, "number out of range"},
        {"{\"a\": [1, 2]", 1, 1, "unclosed '{'"},
        {"[{\"a\": 1}", 1, 1, "unclosed '['"},
        {"{\"a\": [1,", 1, 7, "unclosed '['"},
        {"{} {}", 1, 4, "trailing content after the top-level value"},
        {"{\"a\": 1}}", 1, 9, "trailing content after the top-level value"},
        {"", 1, 1, "empty document"},
        {" \n // only a comment\n", 1, 1, "empty document"},
        {"[\"a\\qb\"]", 1, 4, "invalid escape '\\q' in string"},
        {"[\"\\u12G4\"]", 1, 3, "invalid unicode escape (expected four hex digits after \\u)"},
        {"[\"\\ud800x\"]", 1, 3, "invalid unicode escape (high surrogate without a low surrogate)"},
        {"[\"\\udc00\"]", 1, 3, "invalid unicode escape (lone low surrogate)"},
        {"[\"a\tb\"]", 1, 4, "control character in string (write it as an escape)"},
        {"[\"\xff\"]", 1, 3, "invalid UTF-8 in string"},
        {"[\"\xed\xa0\x80\"]", 1, 3, "invalid UTF-8 in string"},  // an encoded surrogate
        {"{\"a\": 1 /* never\n closed", 1, 9, "unclosed block comment"},
        {"/* one\ntwo */ [1,,2]", 2, 11, "expected a value after ','"},
        {"{\n  \"a\": 1, /* x\n */ \"b\" 2\n}", 3, 9, "expected ':' after an object key"},
        {"[1] / 2", 1, 5, "trailing content after the top-level value"},
        // A string followed by ':' where no key may stand.
        {"[\"a\": 1]", 1, 5, "expected ',' or ']' after an array element"},
        {"{\"a\": \"b\": 1}", 1, 10, "expected ',' or '}' after an object member"},
        {"\"k\": 1", 1, 4, "trailing content after the top-level value"},
        {"nullx", 1, 1, "invalid literal 'nullx' (expected true, false or null)"},
    };
    for (const BadCase& c : cases) {
        // A new document and error for each case, so no message can be left over from the case
        // before.
        Document doc;
        ParseError error;
        EXPECT_FALSE(Document::Parse(c.text, "bad.json", doc, error)) << c.text;
        // Compares the whole description, so file, line, column and message are checked together,
        // separators included.
        EXPECT_EQ(error.Describe(), "bad.json:" + std::to_string(c.line) + ":" +
                                        std::to_string(c.column) + ": " + c.message)
            << c.text;
    }
}

TEST(JsonParseError, DescribeWithoutALineNamesOnlyTheFile) {
    ParseError error{"prefs.json", 0, 0, "cannot open file"};
    EXPECT_EQ(error.Describe(), "prefs.json: cannot open file");
}

}  // namespace
}  // namespace sg::json
