#pragma once
// Menu-screen tests: the shared world fixture with the scene flow and the menus registered,
// driven in 0.02 s frames, and the scenes most tests open.
#include <string>

#include "menus/RegisterMenus.h"
#include "platform/core/Behaviour.h"
#include "state/RegisterState.h"
#include "support/WorldTest.h"

namespace sg::test {

// A play scene: the player at (0, 1, 0) and the head-up display.
inline std::string PlayScene() {
    return R"({ "objects": [
        { "name": "Player", "tag": "Player", "position": [0, 1, 0] },
        { "name": "Hud" } ] })";
}

// A loading scene that only needs to exist: the tests look at what was handed to it.
inline std::string BareScene() { return R"({ "objects": [] })"; }

class MenusTest : public WorldTest {
protected:
    static constexpr float kFrame = 0.02f;

    MenusTest() : WorldTest({RegisterState, RegisterMenus}) {}

    void Frames(int n) { WorldTest::Frames(n, kFrame); }
    void Call(const std::string& path, const std::string& type, const std::string& op,
              Value arg = Value::None()) {
        Component* c = Object(path).GetComponentByTypeName(type);
        ASSERT_NE(c, nullptr) << type << " on " << path;
        ASSERT_TRUE(world.CallOperation(*c, op, arg, true)) << op;
    }
    std::vector<std::string> MenuLines() { return world.transcript().Texts("menu"); }
};

}  // namespace sg::test
