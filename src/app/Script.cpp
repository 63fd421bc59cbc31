#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Input.h"

namespace sg {

namespace {

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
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

struct VerbRule {
    int minArgs;
    int maxArgs;  // -1: any (the rest of the line)
    const char* usage;
};

const std::map<std::string, VerbRule>& Verbs() {
    static const std::map<std::string, VerbRule> verbs = {
        {"tap", {1, 1, "tap BUTTON"}},
        {"hold", {1, 1, "hold BUTTON"}},
        {"release", {1, 1, "release BUTTON"}},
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

std::string CheckArgs(const ScriptCommand& c) {
    auto it = Verbs().find(c.verb);
    if (it == Verbs().end()) return "unknown command '" + c.verb + "'";
    const VerbRule& rule = it->second;
    int n = static_cast<int>(c.args.size());
    if (n < rule.minArgs || (rule.maxArgs >= 0 && n > rule.maxArgs))
        return "usage: " + std::string(rule.usage);
    double d;
    long long i;
    if (c.verb == "axis" && !IsNumber(c.args[1], d)) return "axis value must be a number";
    if (c.verb == "pointer" && (!IsNumber(c.args[0], d) || !IsNumber(c.args[1], d)))
        return "pointer X and Y must be numbers";
    if (c.verb == "pref-int" && (!IsInt(c.args[1], i) || i < INT32_MIN || i > INT32_MAX))
        return "pref-int value must be a 32-bit integer";
    if (c.verb == "pref-float" && !IsNumber(c.args[1], d)) return "pref-float value must be a number";
    if (c.verb == "key") {
        KeyCode k;
        if (!ParseKeyCode(c.args[0], k)) return "unknown key code '" + c.args[0] + "'";
    }
    if (c.verb == "ad" && c.args[0] != "watched" && c.args[0] != "skipped" && c.args[0] != "unavailable")
        return "usage: ad watched|skipped|unavailable";
    if (c.verb == "network" && c.args[0] != "none" && c.args[0] != "carrier" && c.args[0] != "local")
        return "usage: network none|carrier|local";
    if (c.verb == "microphone") {
        const std::string& m = c.args[0];
        bool ok = ((m == "none" || m == "silence") && n == 1) || (m == "tone" && n == 2 && IsNumber(c.args[1], d)) ||
                  (m == "wav" && n == 2);
        if (!ok) return "usage: microphone none|silence|tone HZ|wav PATH";
    }
    return "";
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    out.clear();
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> words = Split(line);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (words.size() < 3) {
            error = {lineNo, "expected 'at SECONDS COMMAND' or 'frame N COMMAND'"};
            return false;
        }
        if (words[0] == "at") {
            if (!IsNumber(words[1], c.seconds) || c.seconds < 0) {
                error = {lineNo, "'" + words[1] + "' is not a time in seconds"};
                return false;
            }
        } else if (words[0] == "frame") {
            c.byFrame = true;
            if (!IsInt(words[1], c.frame) || c.frame < 0) {
                error = {lineNo, "'" + words[1] + "' is not a frame number"};
                return false;
            }
        } else {
            error = {lineNo, "expected 'at' or 'frame', found '" + words[0] + "'"};
            return false;
        }
        c.verb = words[2];
        c.args.assign(words.begin() + 3, words.end());
        size_t verbPos = line.find(c.verb, line.find(words[1]) + words[1].size());
        size_t restPos = line.find_first_not_of(" \t", verbPos + c.verb.size());
        c.rest = restPos == std::string::npos ? "" : line.substr(restPos);
        while (!c.rest.empty() && (c.rest.back() == ' ' || c.rest.back() == '\t' || c.rest.back() == '\r'))
            c.rest.pop_back();
        std::string problem = CheckArgs(c);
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
