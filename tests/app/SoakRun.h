#pragma once
// Runs `storygame soak ARGS` and keeps its exit code and standard output (the summary).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sg::test {

struct SoakOutcome {
    int code = -1;
    std::string out;  // stdout
};

inline SoakOutcome Soak(const std::string& args) {
    SoakOutcome r;
    std::string cmd = std::string(SG_STORYGAME_EXE) + " soak " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace sg::test
