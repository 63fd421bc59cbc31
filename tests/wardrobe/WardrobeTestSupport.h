#pragma once
// The wardrobe's test fixture: a model object carrying one behaviour whose slot fields point at
// children of the model, each authored active or not.
#include <set>
#include <string>
#include <vector>

#include "support/WorldTest.h"
#include "wardrobe/RegisterWardrobe.h"

namespace sg::test {

using Names = std::set<std::string>;

class WardrobeTest : public WorldTest {
protected:
    WardrobeTest() : WorldTest({RegisterWardrobe}) {}

    // A scene with "Model" carrying `component` (with `extraFields`, JSON members without braces)
    // whose fields `slots` point at children of the same names; those in `authored` start active.
    static std::string ModelScene(const std::string& component,
                                  const std::vector<std::string>& slots, const Names& authored,
                                  const std::string& extraFields = "") {
        std::string fields, children;
        for (const std::string& s : slots) {
            fields += ", \"" + s + "\": { \"ref\": \"" + s + "\" }";
            if (!children.empty()) children += ", ";
            children += "{ \"name\": \"" + s +
                        "\", \"active\": " + (authored.count(s) ? "true" : "false") + " }";
        }
        if (!extraFields.empty()) fields += ", " + extraFields;
        return R"({ "objects": [ { "name": "Model", "components": [ { "component": ")" + component +
               "\"" + fields + " } ], \"children\": [ " + children + " ] } ] }";
    }

    // Opens `sceneText` as a scene of its own. (LoadScene serves a file it has read before again,
    // so a test that builds several scenes opens them from text.)
    void Build(const std::string& sceneText) {
        ASSERT_TRUE(world.scenes().OpenFromText(sceneText, "Test"));
    }

    // The children of Model that are active, by name.
    Names Shown(const std::vector<std::string>& slots) {
        Names out;
        for (const std::string& s : slots)
            if (Object("Model/" + s).activeSelf()) out.insert(s);
        return out;
    }

    void Call(const std::string& component, const std::string& op) {
        Component* c = nullptr;
        for (Component* k : Object("Model").GetComponents<Component>())
            if (k->TypeName() == component) c = k;
        ASSERT_NE(c, nullptr) << component;
        ASSERT_TRUE(world.CallOperation(*c, op, Value::None(), true)) << op;
    }
};

}  // namespace sg::test
