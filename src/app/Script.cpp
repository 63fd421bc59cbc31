#include "app/Script.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"

namespace sg {

namespace {

struct Word {
    std::string text;  // quotes removed
    size_t begin = 0;  // where it is written in the line (its opening quote included)
    size_t end = 0;
};

// Splits a line into words; `#` outside quotes ends it. False on an unterminated quote.
bool SplitWords(const std::string& line, std::vector<Word>& out, std::string& problem) {
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n || line[i] == '#') break;
        Word w;
        w.begin = i;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                w.text += c;
            }
            if (!closed) {
                problem = "a quoted word is not closed";
                return false;
            }
            if (i < n && !blank(line[i]) && line[i] != '#') {
                problem = "expected a blank after the closing quote";
                return false;
            }
        } else {
            while (i < n && !blank(line[i]) && line[i] != '#') w.text += line[i++];
        }
        w.end = i;
        out.push_back(std::move(w));
    }
    return true;
}

bool IsNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end && std::isfinite(v);
}

bool IsInt(const std::string& s, long long& v) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    std::string close = ClosestName(name, candidates);
    return close.empty() || close == name ? "" : " (did you mean '" + close + "'?)";
}

struct VerbRule {
    int minArgs;
    int maxArgs;  // -1: any (the rest of the line)
    const char* usage;
};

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

std::string CheckArgs(const ScriptCommand& c) {
    auto it = Verbs().find(c.verb);
    if (it == Verbs().end()) {
        std::vector<std::string> verbs;
        for (const auto& [verb, rule] : Verbs()) verbs.push_back(verb);
        return "unknown command '" + c.verb + "'" + DidYouMean(c.verb, verbs);
    }
    const VerbRule& rule = it->second;
    int n = static_cast<int>(c.args.size());
    if (n < rule.minArgs || (rule.maxArgs >= 0 && n > rule.maxArgs))
        return "usage: " + std::string(rule.usage);
    double d;
    long long i;
    KeyCode k;
    const std::string& v = c.verb;
    if (v == "tap" && !IsKnownButton(c.args[0]))
        return "unknown button '" + c.args[0] + "'" + DidYouMean(c.args[0], KnownButtonNames());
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
    if (v == "pref-int" && (!IsInt(c.args[1], i) || i < INT32_MIN || i > INT32_MAX))
        return "pref-int value must be a 32-bit integer";
    if (v == "pref-float" && !IsNumber(c.args[1], d)) return "pref-float value must be a number";
    if (v == "ad" && c.args[0] != "watched" && c.args[0] != "skipped" && c.args[0] != "unavailable")
        return "usage: ad watched|skipped|unavailable";
    if (v == "network" && c.args[0] != "none" && c.args[0] != "carrier" && c.args[0] != "local")
        return "usage: network none|carrier|local";
    if (v == "microphone") {
        const std::string& m = c.args[0];
        bool ok = ((m == "none" || m == "silence") && n == 1) ||
                  (m == "tone" && n == 2 && IsNumber(c.args[1], d)) || (m == "wav" && n == 2);
        if (!ok) return "usage: microphone none|silence|tone HZ|wav PATH";
    }
    return "";
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    out.clear();
    std::vector<Word> words;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string problem;
        if (!SplitWords(line, words, problem)) {
            error = {lineNo, problem};
            return false;
        }
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (words.size() < 3) {
            error = {lineNo, "expected 'at SECONDS COMMAND' or 'frame N COMMAND'"};
            return false;
        }
        if (words[0].text == "at") {
            if (!IsNumber(words[1].text, c.seconds) || c.seconds < 0) {
                error = {lineNo, "'" + words[1].text + "' is not a time in seconds"};
                return false;
            }
        } else if (words[0].text == "frame") {
            c.byFrame = true;
            if (!IsInt(words[1].text, c.frame) || c.frame < 0) {
                error = {lineNo, "'" + words[1].text + "' is not a frame number"};
                return false;
            }
            if (c.frame == 0) {
                error = {lineNo, "frame 0 does not exist: frames count from 1"};
                return false;
            }
        } else {
            error = {lineNo, "expected 'at' or 'frame', found '" + words[0].text + "'"};
            return false;
        }
        c.verb = words[2].text;
        for (size_t w = 3; w < words.size(); ++w) c.args.push_back(words[w].text);
        if (words.size() > 3)
            c.rest = line.substr(words[3].begin, words.back().end - words[3].begin);
        // A string value is the one word given, else the rest of the line as written.
        if (c.verb == "pref-string" && words.size() > 5)
            c.args = {words[3].text,
                      line.substr(words[4].begin, words.back().end - words[4].begin)};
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
