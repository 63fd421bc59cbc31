#pragma once
// The preference file: pretty-printed JSON with one object per value type, keys sorted,
//   { "int": {"Day": 3}, "float": {"musicValue": 0.5}, "string": {"sceneName": "Home"} }
// A key appears in one section only. A missing section reads as empty.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct PrefsData {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};

std::string WritePrefsJson(const PrefsData& data);

// Fills `out` only when `text` is a complete, well-typed store; otherwise returns false and says
// why in `problem` (parse error, wrong shape, a value of the wrong type or out of range, a key in
// two sections). A section or a key written more than once is read, not refused: the copies of a
// section are merged, and where a key repeats the later value wins, as for any JSON reader that
// keeps the last of a repeated key (and as the text reads: a later line is the later edit). Each
// such repair is described in `repairs` ("the \"int\" section is there twice"), when given.
bool ReadPrefsJson(const std::string& text, PrefsData& out, std::string& problem,
                   std::vector<std::string>* repairs = nullptr);

// `key` as a JSON string, cut to a readable length: keys are shown in messages this way, so that
// no control character of a key reaches a terminal.
std::string QuotedKey(const std::string& key);

// JSON holds UTF-8 only. Returns `text` with every byte that is not part of a valid UTF-8
// sequence replaced by U+FFFD; `repaired` tells whether any was.
std::string ValidUtf8(std::string_view text, bool& repaired);

}  // namespace sg
