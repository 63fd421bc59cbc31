#pragma once
// The fixture of the horror tests: the subsystem registered, operations called as a bound button
// calls them (an exception is logged, not thrown), and the active state of objects by path.
#include <string>
#include <vector>

#include "horror/RegisterHorror.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "support/WorldTest.h"

namespace sg::test {

class HorrorTest : public WorldTest {
protected:
    HorrorTest() : WorldTest({RegisterHorror}) {}

    // Calls the no-argument operation `op` of the component of type `type` on `path`.
    void Call(const std::string& path, const std::string& type, const std::string& op) {
        Component* c = Object(path).GetComponentByTypeName(type);
        ASSERT_NE(c, nullptr) << type << " on " << path;
        bool found = false;
        world.Guard(c, op.c_str(),
                    [&] { found = world.CallOperation(*c, op, Value::None(), true); });
        EXPECT_TRUE(found) << type << "." << op;
    }
    bool Shown(const std::string& path) { return Object(path).activeSelf(); }

    // Live objects named `name` or `name(Clone)`, other than `except`.
    std::vector<GameObject*> FindCopies(const std::string& name,
                                        const GameObject* except = nullptr) {
        std::vector<GameObject*> out;
        for (Transform* t : FindObjectsOfType<Transform>(true)) {
            GameObject& o = t->gameObject();
            if (&o != except && (o.name == name || o.name == name + "(Clone)")) out.push_back(&o);
        }
        return out;
    }
};

}  // namespace sg::test
