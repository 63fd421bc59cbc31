#pragma once
// A content folder of its own for each lint test, and lint run on it in this process.
//
// A scene text may mark with '@' the places findings point at; `At(file, n)` gives the n-th
// (from 0) as "path:line:column", and the file is written without the marks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/LintRun.h"

namespace sg::test {

class LintFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sg-lint-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes `text` (without its marks) to `name` inside the folder.
    void Write(const std::string& name, const std::string& text) {
        std::string plain;
        std::vector<std::string>& marks = marks_[name];
        marks.clear();
        int line = 1, column = 1;
        for (char ch : text) {
            if (ch == '@') {
                marks.push_back(P(name) + ":" + std::to_string(line) + ":" +
                                std::to_string(column));
                continue;
            }
            plain += ch;
            if (ch == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << plain;
    }
    // A build list of the named scenes, each in scenes/<name>.jsonc.
    void Build(const std::vector<std::string>& scenes) {
        std::string text = "{ \"scenes\": [";
        for (size_t i = 0; i < scenes.size(); ++i)
            text += std::string(i ? ", " : " ") + "{ \"name\": \"" + scenes[i] +
                    "\", \"file\": \"scenes/" + scenes[i] + ".jsonc\" }";
        Write("build.json", text + " ] }");
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    std::string At(const std::string& name, size_t n = 0) const {
        auto it = marks_.find(name);
        return it == marks_.end() || n >= it->second.size() ? P(name) : it->second[n];
    }

    struct Outcome {
        int code = -1;
        std::vector<std::string> lines;
        std::string text;
    };
    Outcome Lint(const std::string& days = "") { return LintOf(dir.string(), days); }
    static Outcome LintOf(const std::string& content, const std::string& days) {
        LintOptions o;
        o.content = content;
        o.days = days;
        std::FILE* out = std::tmpfile();
        Outcome r;
        r.code = RunLint(o, out, out);
        std::rewind(out);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) r.text.append(buf, n);
        std::fclose(out);
        std::istringstream in(r.text);
        for (std::string l; std::getline(in, l);) r.lines.push_back(l);
        return r;
    }

    std::filesystem::path dir;

private:
    std::map<std::string, std::vector<std::string>> marks_;
};

}  // namespace sg::test
