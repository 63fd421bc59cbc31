#pragma once
// `storygame lint --days FIRST-LAST`: which objects the day gates of each scene show on which
// day. Each scene of the build is opened once per day of the range, on a fresh in-memory store
// holding only `Day`, and run for one frame: the gates decide as the game has them decide, and
// the objects they control are read after every behaviour's first update.
#include <cstdio>
#include <string>

#include "app/LintModel.h"

namespace sg::lint {

struct DayRange {
    int first = 1;
    int last = 14;
};

// "1-14" or "3"; at most 1000 days. False (with the reason) otherwise.
bool ParseDayRange(const std::string& text, DayRange& out, std::string& error);

// Prints the table on `out` and reports, as warnings, each controlled object that no day of the
// range shows and each story event (an EventActivator) inside one.
void PrintDaysTable(const std::string& content, const DayRange& range, std::FILE* out,
                    const Report& report);

}  // namespace sg::lint
