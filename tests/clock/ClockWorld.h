#pragma once
#include "clock/RegisterClock.h"
#include "support/WorldTest.h"

namespace sg::test {

class ClockTest : public WorldTest {
protected:
    ClockTest() : WorldTest({RegisterClock}) {}

    // A clock at hours:minutes with a text, and `extra` objects (JSON object texts, each ending
    // with a comma).
    void BuildClock(int hours, int minutes, const std::string& extra = "") {
        LoadScene(R"({ "objects": [ )" + extra + R"(
            { "name": "Face", "components": [ { "component": "Text" } ] },
            { "name": "Clock", "components": [ { "component": "CustomClockUI", "hours": )" +
                  std::to_string(hours) + R"(, "minutes": )" + std::to_string(minutes) +
                  R"(, "clockText": { "ref": "Face", "component": "Text" } } ] } ] })");
    }
};

}  // namespace sg::test
