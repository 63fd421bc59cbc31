/*
 * Turns C++ fields into JSON and back by choosing a Codec specialization from the field's static
 * type, and wraps member functions so they can be called with a run-time Value. A codec has no
 * state: Read fills a field from a node and reports problems through the ReadContext, Write gives
 * the value's JSON text, Schema describes the accepted JSON, and kind and Detail name the type.
 * Lists and records delegate to the codecs or type info of their parts. References are bound
 * through a callback that keeps the field's address, so a field must stay where it is until that
 * has run. MakeOp does the wrapping, with ArgOf converting the argument.
 */
#pragma once
// How each field kind is read from a scene file and described in the schema. Included by
// Reflection.h; not used directly.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SceneEvent.h"
#include "platform/math/Math.h"
#include "platform/ui/GraphicValue.h"

namespace sg {

class GameObject;
class Transform;
class Template;

std::string ExpectedMessage(const char* what, const json::Node& found);

namespace detail {
// False means that nothing usable was read and the caller must leave its value alone. The out
// array needs room for maxCount floats.
bool ReadFloats(const json::Node& n, ReadContext& ctx, float* out, int minCount, int maxCount,
                const char* what);
const TypeInfo* RecordInfo(std::type_index type);
void ReadRecord(const TypeInfo* info, void* self, const json::Node& n, ReadContext& ctx);
// The bind callback receives the object that was found and returns an error text, empty on
// success.
void ReadObjectRef(const json::Node& n, ReadContext& ctx,
                   std::function<std::string(GameObject&)> bind);
// The assign callback does the typed cast, which this non-template function can't do, and returns
// false when the component is not of the wanted type.
std::string ResolveComponent(GameObject& go, const std::string& componentName,
                             const std::type_info& wanted, std::function<bool(Component*)> assign);
std::string ComponentRefSchema();
std::string EnumSchema(std::type_index type);
void ReadEnum(std::type_index type, int& out, const json::Node& n, ReadContext& ctx);
void ReadSceneEvent(SceneEvent& ev, const json::Node& n, ReadContext& ctx);
std::string NameOfComponentType(const std::type_info& type);
GameObject* GameObjectOf(Object* o);
// JSON text of values (the defaults the schema and the docs show).
std::string NumberText(double value);  // shortest text that reads back; null when not finite
std::string QuotedText(std::string_view text);
std::string WriteRecord(const TypeInfo* info, const void* self);
std::string WriteComponentFields(const TypeInfo& info, Component& self);
std::string EnumText(std::type_index type, int value);
// What a reference field holds, as the state dump shows it: { "ref": object path } (with
// "component" for a component other than a transform), { "asset": id }, { "template": id }, the
// calls of a scene event; "null" when empty, so a default-constructed object writes null.
std::string RefText(const Object* target);
// Also null for an asset whose id is empty, so such a field does not survive being written and
// read again.
std::string AssetText(const Asset* asset);
std::string TemplateText(const Template* t);
// An event with no calls gives [] rather than null, and a call whose argument kind is None is
// written without an "arg" key.
std::string SceneEventText(const SceneEvent& event);
}  // namespace detail

// Left undefined on purpose of dispatch: a field type that matches no specialization fails to
// compile. Enable lets whole families, such as enums and records, be matched by a condition.
template <class T, class Enable = void>
struct Codec;

// Marks the class templates that have their own partial specialization of Codec. Without it they
// would also match the record codec, and the compiler would find the choice ambiguous. A new
// wrapper template with its own codec needs an entry here as well.
template <class T>
struct IsWrapped : std::false_type {};
template <class T>
struct IsWrapped<Ref<T>> : std::true_type {};
template <class T>
struct IsWrapped<std::vector<T>> : std::true_type {};
template <class T>
struct IsWrapped<std::shared_ptr<T>> : std::true_type {};
// Accepts std::string, Vector3 and similar classes too, but their full specializations of Codec
// win over the record one, so they need no exclusion.
template <class R>
constexpr bool kIsRecord =
    std::is_class_v<R>&& std::is_default_constructible_v<R> && !IsWrapped<R>::value;

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string Detail() { return ""; }
    static void Read(bool& v, const json::Node& n, ReadContext& ctx) {
        // A node of the wrong type is reported and the field keeps the value it had, so a default
        // set by the constructor survives.
        if (!n.IsBool()) return ctx.Error(n, ExpectedMessage("a boolean", n));
        v = n.AsBool();
    }
    static std::string Schema() { return R"({"type":"boolean"})"; }
    static std::string Write(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct Codec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string Detail() { return ""; }
    static void Read(int& v, const json::Node& n, ReadContext& ctx) {
        if (!n.IsNumber() || !n.IsInteger()) return ctx.Error(n, ExpectedMessage("an integer", n));
        // Taken as 64 bits so the range can be tested before narrowing: 2147483647 is stored,
        // while 2147483648 is reported and leaves v unchanged.
        int64_t x = n.AsInt64();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            return ctx.Error(n, "integer out of the 32-bit range");
        v = static_cast<int>(x);
    }
    static std::string Schema() { return R"({"type":"integer"})"; }
    static std::string Write(const int& v) { return std::to_string(v); }
};

template <>
struct Codec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string Detail() { return ""; }
    static void Read(float& v, const json::Node& n, ReadContext& ctx) {
        if (!n.IsNumber()) return ctx.Error(n, ExpectedMessage("a number", n));
        v = static_cast<float>(n.AsDouble());
    }
    static std::string Schema() { return R"({"type":"number"})"; }
    static std::string Write(const float& v) { return detail::NumberText(v); }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string Detail() { return ""; }
    static void Read(std::string& v, const json::Node& n, ReadContext& ctx) {
        if (!n.IsString()) return ctx.Error(n, ExpectedMessage("a string", n));
        v = std::string(n.AsString());
    }
    static std::string Schema() { return R"({"type":"string"})"; }
    static std::string Write(const std::string& v) { return detail::QuotedText(v); }
};

// A graphic's string and number read and write as a plain string and number; a write tells
// the graphic's UISystem.
template <>
struct Codec<GraphicString> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string Detail() { return ""; }
    static void Read(GraphicString& v, const json::Node& n, ReadContext& ctx) {
        if (!n.IsString()) return ctx.Error(n, ExpectedMessage("a string", n));
        v = n.AsString();
    }
    static std::string Schema() { return Codec<std::string>::Schema(); }
    static std::string Write(const GraphicString& v) { return detail::QuotedText(v.str()); }
};

template <>
struct Codec<GraphicFloat> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string Detail() { return ""; }
    static void Read(GraphicFloat& v, const json::Node& n, ReadContext& ctx) {
        // Codec<float>::Read needs a real float to write to. Starting from the current value means
        // that a failed read assigns back the number that was already there.
        float x = v;
        Codec<float>::Read(x, n, ctx);
        v = x;
    }
    static std::string Schema() { return Codec<float>::Schema(); }
    static std::string Write(const GraphicFloat& v) { return Codec<float>::Write(v.get()); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string Detail();
    static void Read(E& v, const json::Node& n, ReadContext& ctx) {
        // The enum passes through an int so that one ReadEnum, keyed by type, can serve each enum.
        // It starts from the current value, which therefore stays if ReadEnum does not set x.
        int x = static_cast<int>(v);
        detail::ReadEnum(typeid(E), x, n, ctx);
        v = static_cast<E>(x);
    }
    static std::string Schema() { return detail::EnumSchema(typeid(E)); }
    static std::string Write(const E& v) {
        return detail::EnumText(typeid(E), static_cast<int>(v));
    }
};

// Shared codec for values stored as a JSON array of numbers. Min and Max bound the accepted
// length, and Max may not exceed 4, the size of the buffers in Read and Write. The Assign and
// Components overloads hold what differs between the types.
template <class V, FieldKind K, int Min, int Max>
struct FloatArrayCodec {
    static constexpr FieldKind kind = K;
    static std::string Detail() { return ""; }
    static void Read(V& v, const json::Node& n, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(n, ctx, f, Min, Max, FieldKindName(K))) return;
        // The length is passed on because Assign can't tell from the buffer whether an optional
        // last number was given.
        Assign(v, f, static_cast<int>(n.Size()));
    }
    static void Assign(Vector2& v, const float* f, int) { v = Vector2(f[0], f[1]); }
    static void Assign(Vector3& v, const float* f, int) { v = Vector3(f[0], f[1], f[2]); }
    static void Assign(Vector4& v, const float* f, int) { v = Vector4(f[0], f[1], f[2], f[3]); }
    // Alpha is optional and defaults to opaque: [1, 0.5, 0] has a count of 3 and becomes Color(1,
    // 0.5, 0, 1). Write gives all four numbers, so the alpha is explicit from then on.
    static void Assign(Color& v, const float* f, int count) {
        v = Color(f[0], f[1], f[2], count > 3 ? f[3] : 1.0f);
    }
    // Rotations are stored as three Euler angles, not as the four quaternion components. Write
    // converts back with eulerAngles, and since several sets of angles describe one rotation, the
    // numbers written may differ from those read.
    static void Assign(Quaternion& v, const float* f, int) {
        v = Quaternion::Euler(f[0], f[1], f[2]);
    }
    static std::string Write(const V& v) {
        float f[4];
        int count = Components(v, f);
        std::string out = "[";
        for (int i = 0; i < count; ++i) out += (i ? ", " : "") + detail::NumberText(f[i]);
        return out + "]";
    }
    static int Components(const Vector2& v, float* f) {
        f[0] = v.x;
        f[1] = v.y;
        return 2;
    }
    static int Components(const Vector3& v, float* f) {
        f[0] = v.x;
        f[1] = v.y;
        f[2] = v.z;
        return 3;
    }
    static int Components(const Vector4& v, float* f) {
        f[0] = v.x;
        f[1] = v.y;
        f[2] = v.z;
        f[3] = v.w;
        return 4;
    }
    static int Components(const Color& v, float* f) {
        f[0] = v.r;
        f[1] = v.g;
        f[2] = v.b;
        f[3] = v.a;
        return 4;
    }
    // Uses the Vector3 overload and so returns 3, which agrees with the length of 3 that Read
    // demands.
    static int Components(const Quaternion& v, float* f) { return Components(v.eulerAngles(), f); }
    static std::string Schema() {
        // The limits come from the same Min and Max that Read enforces, so schema and reader
        // agree; for Color this gives minItems 3 and maxItems 4.
        return R"({"type":"array","items":{"type":"number"},"minItems":)" + std::to_string(Min) +
               R"(,"maxItems":)" + std::to_string(Max) + "}";
    }
};
template <>
struct Codec<Vector2> : FloatArrayCodec<Vector2, FieldKind::Vector2, 2, 2> {};
template <>
struct Codec<Vector3> : FloatArrayCodec<Vector3, FieldKind::Vector3, 3, 3> {};
template <>
struct Codec<Vector4> : FloatArrayCodec<Vector4, FieldKind::Vector4, 4, 4> {};
template <>
struct Codec<Color> : FloatArrayCodec<Color, FieldKind::Color, 3, 4> {};
template <>
struct Codec<Quaternion> : FloatArrayCodec<Quaternion, FieldKind::Quaternion, 3, 3> {};

// { "ref": "id" } or { "ref": "id", "component": "Type" }; null leaves it empty.
template <class T>
struct Codec<Ref<T>> {
    static constexpr FieldKind kind =
        std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static std::string Detail() { return detail::NameOfComponentType(typeid(T)); }
    static void Read(Ref<T>& v, const json::Node& n, ReadContext& ctx) {
        const char* field = ctx.fieldName;
        // Emptied before anything is checked, so unlike a plain value, a reference whose node is
        // bad or can't be bound ends up empty instead of keeping its old target.
        v = nullptr;
        v.SetFieldName(field);
        if (n.IsNull()) return;
        std::string component;
        if (n.IsObject())
            if (const json::Node* c = n.Find("component"); c && c->IsString())
                component = c->AsString();
        // The callback may run after Read has returned. It holds the address of the field, which
        // must not move or be destroyed before then, and its own copy of the component name.
        Ref<T>* target = &v;
        detail::ReadObjectRef(n, ctx, [target, component](GameObject& go) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = &go;
                return "";
            } else {
                // The dynamic_cast decides whether a component fits, so a field of a base type
                // accepts a component of a derived type.
                return detail::ResolveComponent(go, component, typeid(T), [target](Component* c) {
                    T* typed = dynamic_cast<T*>(c);
                    if (!typed) return false;
                    *target = typed;
                    return true;
                });
            }
        });
    }
    static std::string Schema() { return detail::ComponentRefSchema(); }
    static std::string Write(const Ref<T>& v) { return detail::RefText(v.Get()); }
};

// Template is excluded because it has its own codec below, with a different key and lookup.
template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<T, Template>>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static std::string Detail();
    static void Read(std::shared_ptr<T>& v, const json::Node& n, ReadContext& ctx) {
        if (n.IsNull()) {
            v = nullptr;
            return;
        }
        const json::Node* id = n.IsObject() ? n.Find("asset") : nullptr;
        if (!id || !id->IsString()) return ctx.Error(n, ExpectedMessage("{ \"asset\": id }", n));
        std::shared_ptr<Asset> a = ctx.FindAsset(*id, id->AsString());
        // When the lookup finds nothing the field keeps its previous asset.
        if (!a) return;
        // The cast result is held apart from v, so an asset of the wrong type is reported without
        // disturbing the field.
        auto typed = std::dynamic_pointer_cast<T>(a);
        if (!typed)
            return ctx.Error(*id,
                             "asset '" + std::string(id->AsString()) + "' is not a " + Detail());
        v = std::move(typed);
    }
    static std::string Schema() {
        return R"({"type":["object","null"],"properties":{"asset":{"type":"string"}},"required":["asset"]})";
    }
    static std::string Write(const std::shared_ptr<T>& v) { return detail::AssetText(v.get()); }
};

template <>
struct Codec<std::shared_ptr<Template>> {
    static constexpr FieldKind kind = FieldKind::TemplateRef;
    static std::string Detail() { return "Template"; }
    static void Read(std::shared_ptr<Template>& v, const json::Node& n, ReadContext& ctx) {
        if (n.IsNull()) {
            v = nullptr;
            return;
        }
        const json::Node* id = n.IsObject() ? n.Find("template") : nullptr;
        if (!id || !id->IsString()) return ctx.Error(n, ExpectedMessage("{ \"template\": id }", n));
        if (auto t = ctx.FindTemplate(*id, id->AsString())) v = std::move(t);
    }
    static std::string Schema() {
        return R"({"type":["object","null"],"properties":{"template":{"type":"string"}},"required":["template"]})";
    }
    static std::string Write(const std::shared_ptr<Template>& v) {
        return detail::TemplateText(v.get());
    }
};

template <class X>
struct Codec<std::vector<X>> {
    static constexpr FieldKind kind = FieldKind::List;
    // Gives the kind of the elements, not their type name: a list of any asset type has the kind
    // name of AssetRef.
    static std::string Detail() { return FieldKindName(Codec<X>::kind); }
    // A node that isn't an array leaves the old list intact. Otherwise the list is replaced, and
    // an element that fails to read stays as resize made it, so positions still match the file.
    // std::vector<bool> can't be used here, because its elements are not bool objects that Read
    // could take by reference.
    static void Read(std::vector<X>& v, const json::Node& n, ReadContext& ctx) {
        if (!n.IsArray()) return ctx.Error(n, ExpectedMessage("an array", n));
        // Sized first: deferred references point into the elements, which must not move.
        v.clear();
        v.resize(n.Size());
        const char* field = ctx.fieldName;
        size_t i = 0;
        for (const json::Node& item : n.Items()) {
            // Set again for each item because reading the previous one, a record for example, may
            // have changed it. Each element is thus read under the name of the list field.
            ctx.fieldName = field;
            Codec<X>::Read(v[i++], item, ctx);
        }
    }
    static std::string Schema() { return R"({"type":"array","items":)" + Codec<X>::Schema() + "}"; }
    static std::string Write(const std::vector<X>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Codec<X>::Write(v[i]);
        return out + "]";
    }
};

template <>
struct Codec<SceneEvent> {
    static constexpr FieldKind kind = FieldKind::SceneEvent;
    static std::string Detail() { return ""; }
    static void Read(SceneEvent& v, const json::Node& n, ReadContext& ctx) {
        detail::ReadSceneEvent(v, n, ctx);
    }
    // Only a pointer into the schema document, which must define SceneEvent under $defs for it to
    // resolve.
    static std::string Schema() { return R"({"$ref":"#/$defs/SceneEvent"})"; }
    static std::string Write(const SceneEvent& v) { return detail::SceneEventText(v); }
};

// Plain records (registered with Registry::Record) are nested objects.
template <class R>
struct Codec<R, std::enable_if_t<kIsRecord<R>>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string Detail();
    static void Read(R& v, const json::Node& n, ReadContext& ctx) {
        // The type is erased to a void pointer here, so the info must be the one for exactly R;
        // taking both from the same template argument guarantees it.
        detail::ReadRecord(detail::RecordInfo(typeid(R)), &v, n, ctx);
    }
    // The definition is looked up by the record's registered name, so the key under $defs must be
    // that same name.
    static std::string Schema() { return R"({"$ref":"#/$defs/)" + Detail() + R"("})"; }
    static std::string Write(const R& v) {
        return detail::WriteRecord(detail::RecordInfo(typeid(R)), &v);
    }
};

// ---- operations ----

template <class A>
struct ArgOf;
// Stands for an operation without an argument. It has no Get, since there is nothing to convert.
template <>
struct ArgOf<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    // An integer counts as true when it isn't zero, so an argument written as 1 works for a bool
    // operation.
    static bool Get(const Value& v) { return v.kind == Value::Kind::Int ? v.i != 0 : v.b; }
};
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const Value& v) {
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return v.kind == Value::Kind::Float ? static_cast<int>(v.f) : v.i;
    }
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const Value& v) {
        return v.kind == Value::Kind::Int ? static_cast<float>(v.i) : v.f;
    }
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const Value& v) {
        // Values of other kinds are passed as their descriptive text instead of being refused.
        return v.kind == Value::Kind::String ? v.s : v.Describe();
    }
};
template <>
struct ArgOf<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // Reads the object slot without looking at the kind, and GameObjectOf turns the Object into
    // the GameObject the operation expects.
    static GameObject* Get(const Value& v) { return detail::GameObjectOf(v.object.Get()); }
};

void StartRoutineOn(Component& component, Routine routine);

// Stops the build for other result types, because the wrappers below would have nowhere to deliver
// a returned value.
template <class R>
constexpr void CheckOpResult() {
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>,
                  "operations return void or Routine");
}

// T is the type that self points to, while C is the class that declares the method and may be a
// base of T. The void pointer must be cast back to T first; casting straight to C would give a
// wrong address when that base doesn't lie at the start of T. A const method matches neither
// overload.
template <class T, class R, class C>
OpInfo MakeOpImpl(const char* name, R (C::*fn)()) {
    CheckOpResult<R>();
    OpInfo op;
    op.name = name;
    op.routine = std::is_same_v<R, Routine>;
    op.arg = ArgKind::None;
    // The component is passed apart from self because a routine needs a Component to run on, while
    // self may be some other kind of object.
    op.call = [fn](void* self, Component& c, const Value&) {
        if constexpr (std::is_same_v<R, Routine>)
            StartRoutineOn(c, (static_cast<T*>(self)->*fn)());
        else
            (static_cast<T*>(self)->*fn)();
    };
    return op;
}

// Removing const and reference lets a method taking const std::string& use ArgOf<std::string>. The
// converted argument is a temporary that ends with the call statement, so a method that needs it
// longer must copy it. A parameter type without an ArgOf specialization doesn't compile.
template <class T, class R, class C, class Arg>
OpInfo MakeOpImpl(const char* name, R (C::*fn)(Arg)) {
    CheckOpResult<R>();
    using A = std::remove_cvref_t<Arg>;
    OpInfo op;
    op.name = name;
    op.routine = std::is_same_v<R, Routine>;
    op.arg = ArgOf<A>::kind;
    op.call = [fn](void* self, Component& c, const Value& v) {
        if constexpr (std::is_same_v<R, Routine>)
            StartRoutineOn(c, (static_cast<T*>(self)->*fn)(ArgOf<A>::Get(v)));
        else
            (static_cast<T*>(self)->*fn)(ArgOf<A>::Get(v));
    };
    return op;
}

// The caller names T and the signature of fn picks the overload, so an operation has either no
// parameter or one.
template <class T, class F>
OpInfo MakeOp(const char* name, F fn) {
    return MakeOpImpl<T>(name, fn);
}

// The Detail functions that consult registered type information are defined down here and look it
// up at each call. A type that isn't registered gets a fallback: an empty string here, "Asset" and
// "Record" below.
template <class E>
std::string Codec<E, std::enable_if_t<std::is_enum_v<E>>>::Detail() {
    const EnumInfo* e = Registry::Instance().FindEnum(typeid(E));
    return e ? e->name : "";
}
template <class T>
std::string Codec<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<T, Template>>>::Detail() {
    const TypeInfo* t = Registry::Instance().Of<T>();
    return t ? t->name : "Asset";
}
// For an unregistered record Schema would therefore refer to #/$defs/Record.
template <class R>
std::string Codec<R, std::enable_if_t<kIsRecord<R>>>::Detail() {
    const TypeInfo* t = detail::RecordInfo(typeid(R));
    return t ? t->name : "Record";
}

}  // namespace sg
