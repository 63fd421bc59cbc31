#pragma once
// A world with the progression behaviours, and scene text for a gate over named objects.
#include <string>
#include <vector>

#include "progression/RegisterProgression.h"
#include "support/WorldTest.h"

namespace sg::test {

class ProgressionTest : public WorldTest {
protected:
    ProgressionTest() : WorldTest({RegisterProgression}) {}

    // One object "Gate" carrying `component` (a JSON object text) and the objects `names`,
    // each active unless listed in `inactive`.
    static std::string GateScene(const std::string& component,
                                 const std::vector<std::string>& names,
                                 const std::vector<std::string>& inactive = {}) {
        std::string objects;
        for (const std::string& n : names) {
            bool off = false;
            for (const std::string& i : inactive) off = off || i == n;
            objects += std::string(R"({ "name": ")") + n + R"(", "active": )" +
                       (off ? "false" : "true") + " },\n";
        }
        return R"({ "objects": [ )" + objects + R"({ "name": "Gate", "components": [ )" +
               component + " ] } ] }";
    }

    // The names among `names` whose objects are active, joined by ",".
    std::string ActiveOf(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names)
            if (Object(n).activeSelf()) out += (out.empty() ? "" : ",") + n;
        return out;
    }
};

}  // namespace sg::test
