/*
 * Turns script text into a list of ScriptCommand and stops at the first bad line with its number
 * and a message. ParseScript takes one line at a time, has SplitWords cut it into words, reads the
 * timing words itself, then passes waits to ParseWait and other commands to CheckArgs. Both of
 * these answer with an empty string when the line is accepted and with the message otherwise.
 * Words remember their place in the line, so Span can give back the text as written, quotes
 * included.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"

namespace sg {

namespace {

// The range from begin to end is half open and counts bytes of the raw line, so it can be longer
// than text: "a b" in quotes has a text of three characters and a range of five.
struct Word {
    std::string text;  // quotes removed
    size_t begin = 0;  // where it is written in the line (its opening quote included)
    size_t end = 0;
    bool quoted = false;
};

bool Blank(char c) { return c == ' ' || c == '\t'; }

// A control character other than a tab: a vertical tab or form feed would split words in one
// place and stay inside a value in another, so none is accepted (the line end of a CRLF file is
// dropped before this is asked).
bool Control(char c) {
    // Plain char may be signed, so a UTF-8 byte above 0x7f could be negative and pass for a
    // control character. The cast keeps such bytes at 0x80 or more, where they are accepted.
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

std::string ControlProblem(char c, size_t at) {
    char hex[8];
    // The cast keeps the argument within two hex digits, so the result is four characters and the
    // terminator, which fits the buffer.
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
    // Offsets start at 0 and the reported column at 1; both count bytes.
    return std::string("control character ") + hex + " at column " + std::to_string(at + 1) +
           ": words are separated by blanks and tabs only";
}

// Splits a line into words; `#` outside quotes ends it. False on an unterminated quote or a
// control character.
bool SplitWords(const std::string& line, std::vector<Word>& out, std::string& problem) {
    // The caller reuses one vector for all lines, so words of the previous line must go first.
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && Blank(line[i])) ++i;
        // Reached only between words, so a line that is blank or holds just a comment ends with no
        // words and still succeeds.
        if (i >= n || line[i] == '#') break;
        Word w;
        w.begin = i;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                // Checked before the character is taken, so a control character is refused inside
                // quotes too. A tab is not one and stays in the text.
                if (Control(line[i])) {
                    problem = ControlProblem(line[i], i);
                    return false;
                }
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash. Before anything else it
                // is kept as it is, so "a\b" in quotes stays three characters, while "a\"b"
                // becomes a"b.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                w.text += c;
            }
            if (!closed) {
                problem = "a quoted word is not closed";
                return false;
            }
            // A word may not go on after its closing quote, but a comment may start there. A
            // control character is let through here so that the check below reports it with its
            // column.
            if (i < n && !Blank(line[i]) && line[i] != '#' && !Control(line[i])) {
                problem = "expected a blank after the closing quote";
                return false;
            }
        } else {
            // Here `#` ends the word even without a blank before it: tap#x gives the word tap. A
            // quote inside an unquoted word is an ordinary character.
            while (i < n && !Blank(line[i]) && line[i] != '#' && !Control(line[i]))
                w.text += line[i++];
        }
        if (i < n && Control(line[i])) {
            problem = ControlProblem(line[i], i);
            return false;
        }
        // For a quoted word i is already past the closing quote, so the range takes in both
        // quotes.
        w.end = i;
        out.push_back(std::move(w));
    }
    return true;
}

// The whole word must be a number: "1.5s" fails because p stops before the end. from_chars ignores
// the locale and accepts "inf" and "nan", which isfinite turns away. On false, v may still have
// been written.
bool IsNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end && std::isfinite(v);
}

// A number too large for long long comes back as an error code and so counts as no integer; "5.0"
// fails because the point is left over.
bool IsInt(const std::string& s, long long& v) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

// Gives an empty string when there is no close name, so callers can append the result
// unconditionally.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    std::string close = ClosestName(name, candidates);
    return close.empty() || close == name ? "" : " (did you mean '" + close + "'?)";
}

// Argument counts leave out the verb itself and are checked before anything looks at the
// arguments.
struct VerbRule {
    int minArgs;
    int maxArgs;  // -1: any (the rest of the line)
    const char* usage;
};

// The table decides which verbs exist and how many arguments they take. Rules on the values are in
// CheckArgs, and a new verb also needs its branch in ApplyScriptCommand, which ignores verbs it
// does not know.
const std::map<std::string, VerbRule>& Verbs() {
    static const std::map<std::string, VerbRule> verbs = {
        {"tap", {1, 1, "tap BUTTON"}},
        {"hold", {1, 1, "hold BUTTON|KEYCODE"}},
        {"release", {1, 1, "release BUTTON|KEYCODE"}},
        {"hold-key", {1, 1, "hold-key KEYCODE"}},
        {"release-key", {1, 1, "release-key KEYCODE"}},
        {"axis", {2, 2, "axis NAME VALUE"}},
        {"key", {1, 1, "key KEYCODE"}},
        {"pointer", {2, 2, "pointer X Y"}},
        {"click", {1, 1, "click OBJECTPATH"}},
        {"call", {3, 4, "call OBJECTPATH COMPONENT OPERATION [ARG]"}},
        {"pref-int", {2, 2, "pref-int KEY VALUE"}},
        {"pref-float", {2, 2, "pref-float KEY VALUE"}},
        {"pref-string", {2, -1, "pref-string KEY VALUE"}},
        {"pause", {0, 0, "pause"}},
        {"resume", {0, 0, "resume"}},
        {"quit", {0, 0, "quit"}},
        {"ad", {1, 1, "ad watched|skipped|unavailable"}},
        {"network", {1, 1, "network none|carrier|local"}},
        {"microphone", {1, 2, "microphone none|silence|tone HZ|wav PATH"}},
    };
    return verbs;
}

std::string UnknownKey(const std::string& name) {
    return "unknown key code '" + name + "'" + DidYouMean(name, KeyCodeNames());
}

// Returns the message for the first rule that is broken, or an empty string. ApplyScriptCommand
// converts arguments without checking them again, so what it relies on must be established here.
std::string CheckArgs(const ScriptCommand& c) {
    auto it = Verbs().find(c.verb);
    if (it == Verbs().end()) {
        std::vector<std::string> verbs;
        for (const auto& [verb, rule] : Verbs()) verbs.push_back(verb);
        return "unknown command '" + c.verb + "'" + DidYouMean(c.verb, verbs);
    }
    const VerbRule& rule = it->second;
    int n = static_cast<int>(c.args.size());
    // This has to come before the checks below, which index args on the strength of the verb's
    // minimum count.
    if (n < rule.minArgs || (rule.maxArgs >= 0 && n > rule.maxArgs))
        return "usage: " + std::string(rule.usage);
    double d;
    long long i;
    KeyCode k;
    const std::string& v = c.verb;
    if (v == "tap" && !IsKnownButton(c.args[0]))
        return "unknown button '" + c.args[0] + "'" + DidYouMean(c.args[0], KnownButtonNames());
    // Either kind of name will do, so the suggestion is drawn from both lists together.
    if ((v == "hold" || v == "release") && !IsKnownButton(c.args[0]) &&
        !ParseKeyCode(c.args[0], k)) {
        std::vector<std::string> names = KnownButtonNames();
        for (const std::string& key : KeyCodeNames()) names.push_back(key);
        return "unknown button or key code '" + c.args[0] + "'" + DidYouMean(c.args[0], names);
    }
    if ((v == "key" || v == "hold-key" || v == "release-key") && !ParseKeyCode(c.args[0], k))
        return UnknownKey(c.args[0]);
    if (v == "axis") {
        if (!IsKnownAxis(c.args[0]))
            return "unknown axis '" + c.args[0] + "'" + DidYouMean(c.args[0], KnownAxisNames());
        if (!IsNumber(c.args[1], d)) return "axis value must be a number";
    }
    if (v == "pointer" && (!IsNumber(c.args[0], d) || !IsNumber(c.args[1], d)))
        return "pointer X and Y must be numbers";
    if ((v == "pref-int" || v == "pref-float" || v == "pref-string") && c.args[0].empty())
        return "the key must not be empty";
    // IsInt runs first and fills i for the range test. 2147483648 fits a long long but is one
    // above the 32-bit maximum, so it is refused here instead of being cut down when applied.
    if (v == "pref-int" && (!IsInt(c.args[1], i) || i < INT32_MIN || i > INT32_MAX))
        return "pref-int value must be a 32-bit integer";
    if (v == "pref-float" && !IsNumber(c.args[1], d)) return "pref-float value must be a number";
    if (v == "ad" && c.args[0] != "watched" && c.args[0] != "skipped" && c.args[0] != "unavailable")
        return "usage: ad watched|skipped|unavailable";
    if (v == "network" && c.args[0] != "none" && c.args[0] != "carrier" && c.args[0] != "local")
        return "usage: network none|carrier|local";
    if (v == "microphone") {
        const std::string& m = c.args[0];
        // The count depends on the source: none and silence stand alone, tone needs a number and
        // wav a path. The table's range of one to two arguments cannot express that.
        bool ok = ((m == "none" || m == "silence") && n == 1) ||
                  (m == "tone" && n == 2 && IsNumber(c.args[1], d)) || (m == "wav" && n == 2);
        if (!ok) return "usage: microphone none|silence|tone HZ|wav PATH";
    }
    return "";
}

// The words from `from` to `to` (exclusive) as written in the line.
std::string Span(const std::string& line, const std::vector<Word>& words, size_t from, size_t to) {
    // Needs from < to. For the line `after 2 tap "Fire 1" # x`, the words from 2 to 4 give `tap
    // "Fire 1"`, with the quotes and without the comment.
    return line.substr(words[from].begin, words[to - 1].end - words[from].begin);
}

const std::vector<std::string>& WaitKinds() {
    static const std::vector<std::string> kinds = {"scene", "dialogue", "trigger", "active"};
    return kinds;
}

// `until WHAT NAME [within S]` and `walk-to OBJECTPATH [within S]`, from `first` on.
std::string ParseWait(const std::string& line, std::vector<Word> words, size_t first,
                      ScriptCommand& c) {
    // The words come by value because the timing words are cut off here: none when the line starts
    // with the wait, two after `at S` or `after S`. The remaining offsets still refer to the whole
    // line.
    words.erase(words.begin(), words.begin() + static_cast<long>(first));
    c.timing = ScriptTiming::Wait;
    c.verb = words[0].text;
    // Taken before the timeout is split off, so messages show the wait together with its `within`.
    c.text = Span(line, words, 0, words.size());
    size_t n = words.size();
    // A trailing `within S` is the timeout; a text that ends with "within" is quoted.
    if (n >= 3 && !words[n - 2].quoted && words[n - 2].text == "within") {
        if (!IsNumber(words[n - 1].text, c.within) || c.within <= 0)
            return "'" + words[n - 1].text + "' is not a timeout in seconds (above 0)";
        // The words stay in the vector and only the count shrinks; the checks below must use n,
        // not words.size().
        n -= 2;
    }
    if (c.verb == "walk-to") {
        if (n != 2) return "usage: walk-to OBJECTPATH [within SECONDS]";
        c.args = {words[1].text};
        if (c.args[0].empty()) return "the object path must not be empty";
        return "";
    }
    // Three words are the verb, the kind and at least one word of what is waited for.
    if (n < 3) return "usage: until scene|dialogue|trigger|active WHAT [within SECONDS]";
    const std::string& kind = words[1].text;
    const auto& kinds = WaitKinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return "unknown wait 'until " + kind + "'" + DidYouMean(kind, kinds);
    if (kind == "dialogue") {
        // One word as given, or the rest of the line as written.
        c.args = {kind, n == 3 ? words[2].text : Span(line, words, 2, n)};
        // With `until dialogue Hello there within 5`, n is 4 after the timeout is dropped, and the
        // text becomes `Hello there`. An empty text would be found in any dialogue line, so it is
        // refused.
        if (c.args[1].empty()) return "until dialogue needs a text";
        return "";
    }
    const char* what = kind == "scene" ? "NAME" : "OBJECTPATH";
    if (n != 3)
        return "usage: until " + kind + " " + what +
               " [within SECONDS] (quote a name that holds blanks)";
    c.args = {kind, words[2].text};
    if (c.args[1].empty()) return "until " + kind + " needs a name";
    return "";
}

}  // namespace

// On failure, out keeps the commands read before the bad line, so callers should go by the result.
// On success, error is left as it was.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    out.clear();
    std::vector<Word> words;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a CRLF file
        std::string problem;
        if (!SplitWords(line, words, problem)) {
            error = {lineNo, problem};
            return false;
        }
        // Skipped lines have been counted already, so reported numbers match the file.
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& first = words[0].text;
        // A quoted "until" is not taken as a wait and ends in the error for an unexpected first
        // word.
        if (!words[0].quoted && (first == "until" || first == "walk-to")) {
            c.waitStart = ScriptTiming::After;  // at once
            problem = ParseWait(line, words, 0, c);
            if (!problem.empty()) {
                error = {lineNo, problem};
                return false;
            }
            out.push_back(std::move(c));
            continue;
        }
        if (first == "at" || first == "after") {
            c.timing = first == "at" ? ScriptTiming::At : ScriptTiming::After;
            if (words.size() < 3) {
                error = {lineNo, "expected '" + first + " SECONDS COMMAND'"};
                return false;
            }
            if (!IsNumber(words[1].text, c.seconds) || c.seconds < 0) {
                error = {lineNo, "'" + words[1].text + "' is not a time in seconds"};
                return false;
            }
        } else if (first == "frame") {
            c.timing = ScriptTiming::Frame;
            c.byFrame = true;
            if (words.size() < 3) {
                error = {lineNo, "expected 'frame N COMMAND'"};
                return false;
            }
            if (!IsInt(words[1].text, c.frame) || c.frame < 0) {
                error = {lineNo, "'" + words[1].text + "' is not a frame number"};
                return false;
            }
            // Zero passes the test above and gets its own message, since counting from 0 is an
            // easy mistake.
            if (c.frame == 0) {
                error = {lineNo, "frame 0 does not exist: frames count from 1"};
                return false;
            }
        } else {
            error = {lineNo, "expected 'at', 'frame', 'after', 'until' or 'walk-to', found '" +
                                 first + "'"};
            return false;
        }
        // Each branch above has made sure of three words, so index 2 exists.
        c.verb = words[2].text;
        if (!words[2].quoted && (c.verb == "until" || c.verb == "walk-to")) {
            // A wait that begins at a time: `at S until ...`, `after S walk-to ...`.
            if (c.timing == ScriptTiming::Frame) {
                error = {lineNo, "a wait begins 'at' or 'after' a time, not at a frame"};
                return false;
            }
            // ParseWait overwrites timing with Wait, so whether the time was given by `at` or
            // `after` must be saved first.
            c.waitStart = c.timing;
            problem = ParseWait(line, words, 2, c);
            if (!problem.empty()) {
                error = {lineNo, problem};
                return false;
            }
            out.push_back(std::move(c));
            continue;
        }
        c.text = Span(line, words, 2, words.size());
        // Arguments start at index 3, after the two timing words and the verb. A pref-string line
        // with more than five words has its value joined again: `at 1 pref-string name Ann Lee`
        // ends with the arguments `name` and `Ann Lee`.
        for (size_t w = 3; w < words.size(); ++w) c.args.push_back(words[w].text);
        if (words.size() > 3) c.rest = Span(line, words, 3, words.size());
        // A string value is the one word given, else the rest of the line as written.
        if (c.verb == "pref-string" && words.size() > 5)
            c.args = {words[3].text, Span(line, words, 4, words.size())};
        problem = CheckArgs(c);
        if (!problem.empty()) {
            error = {lineNo, problem};
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool ParseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error) {
    // Binary mode leaves line ends untouched on every platform; ParseScript drops the carriage
    // returns itself.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = {0, "cannot read script '" + path + "'"};
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str(), out, error);
}

}  // namespace sg
