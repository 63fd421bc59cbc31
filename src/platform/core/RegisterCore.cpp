/*
 * Tells the registry which core types a scene or a field may name: two components, the Rect record
 * with its four fields, and an enum that lists key codes by name.
 */
#include "platform/core/RegisterCore.h"

#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace sg {

void RegisterCore(Registry& r) {
    r.Component<Transform>("Transform")
        .Doc("Placement; set through the object's position, rotation and scale.");
    r.Component<Behaviour>("Behaviour")
        .Doc("Base of all behaviours; \"enabled\" (default true) switches its hooks.");
    r.Record<Rect>("Rect")
        .Doc("A rectangle from its corner and size.")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    // Key codes by their names ("E", "Space", "Mouse0"), for fields that name a key.
    std::vector<std::pair<std::string, KeyCode>> codes;
    // Relies on the KeyCode values running from 0 to Count without gaps; Count itself is left out.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i)
        codes.emplace_back(KeyCodeName(static_cast<KeyCode>(i)), static_cast<KeyCode>(i));
    r.Enum<KeyCode>("KeyCode", std::move(codes));
}

}  // namespace sg
