/*
 * Pins down how comments are turned into spaces before parsing, so that what follows them keeps
 * its offset, line and column. A table covers the lexical corner cases, and a sliding test runs
 * the same rules across the scanner's block edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"

namespace sg::json {
namespace {

// Input and expected text have the same length. Only \n survives inside a comment: in "b\r\n" the
// \r becomes a space, which leaves line counts unchanged.
struct BlankCase {
    const char* name;
    std::string input;
    std::string expected;
    bool unclosed;
};

TEST(BlankComments, ReplacesCommentsOutsideStringsWithSpaces) {
    const BlankCase cases[] = {
        {"line comment", "{\"a\": 1} // note\n", "{\"a\": 1}        \n", false},
        {"line comment at end of file", "[1]//x", "[1]   ", false},
        {"block comment", "/* x */{}", "       {}", false},
        {"block comment keeps its newlines", "/* a\nb\r\n */1", "    \n  \n   1", false},
        {"comment markers inside strings", "{\"url\": \"http://x/*y*/\"}",
         "{\"url\": \"http://x/*y*/\"}", false},
        {"escaped quote does not end the string", "[\"a\\\"//b\"]", "[\"a\\\"//b\"]", false},
        {"escaped backslash does end the string", "[\"a\\\\\"]//c", "[\"a\\\\\"]   ", false},
        {"quote inside a comment opens no string", "/* \" */ \"a//b\" // \"",
         "        \"a//b\"     ", false},
        {"stray slash is left for the parser", "[1/2]", "[1/2]", false},
        {"block comment does not close on its own opening", "/*/ x */1", "        1", false},
        {"unclosed block comment is blanked to the end", "[1] /* open\nstill", "[1]        \n     ",
         true},
    };
    for (const BlankCase& c : cases) {
        // Starts at the opposite of the wanted value, so a call that never writes the flag fails.
        bool unclosed = !c.unclosed;
        EXPECT_EQ(BlankComments(c.input, unclosed), c.expected) << c.name;
        EXPECT_EQ(unclosed, c.unclosed) << c.name;
    }
}

// The scanner works on 64-byte blocks: slide a tricky line across every block boundary.
TEST(BlankComments, StringStateCarriesAcrossBlockBoundaries) {
    const std::string value = R"(["\\", "\"//", "/*", "a\\\"b"])";
    const std::string comment = " // c /* d */";
    const std::string line = value + comment;
    const std::string blanked = value + std::string(comment.size(), ' ');
    // 140 shifts exceed two 64-byte blocks, so each quote, backslash and slash of the line meets a
    // block edge. The first copy's comment ends at a newline, the second's at the end of the
    // input.
    for (size_t shift = 0; shift < 140; ++shift) {
        std::string pad(shift, ' ');
        bool unclosed = true;
        EXPECT_EQ(BlankComments(pad + line + "\n" + line, unclosed), pad + blanked + "\n" + blanked)
            << "shift " << shift;
        EXPECT_FALSE(unclosed);
    }
}

}  // namespace
}  // namespace sg::json
