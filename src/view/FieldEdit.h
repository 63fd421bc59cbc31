#pragma once
// Reading and setting a component's registered fields by their JSON form, as the inspector does:
// a value is written back through the field's own reader, exactly as a scene file sets it, so an
// edit obeys the same rules (and reports the same problems) as content.
#include <string>

namespace sg {

class Component;
struct FieldInfo;
struct TypeInfo;

namespace view {

// Whether the inspector offers a widget for this field (plain values: numbers, text, enums,
// vectors, colours); references, lists, records and events are shown only.
bool IsPlainField(const FieldInfo& field);

// The field's value as JSON text ("" when the field has no writer).
std::string FieldJson(const TypeInfo& owner, const FieldInfo& field, Component& component);

// Sets the field from JSON text; "" on success, else what was wrong.
std::string SetFieldJson(const TypeInfo& owner, const FieldInfo& field, Component& component,
                         const std::string& json);

// The field named `name` of the component's type or its bases (and the type that declares it).
const FieldInfo* FindField(const Component& component, const std::string& name,
                           const TypeInfo** owner);

}  // namespace view
}  // namespace sg
