#pragma once
// The registry of component, asset and record types: their names, factories, fields and
// operations. Each subsystem registers its types explicitly (a Register<Subsystem> function),
// through a describe function beside each class:
//
//   r.Component<SaveGame>("SaveGame").Base<Behaviour>()
//       .Op("Save", &SaveGame::Save);
//
// Scene files set fields by name, messages and scheduled calls call operations by name, and the
// linter and schema read the same declarations.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/MessageId.h"
#include "platform/core/Value.h"
#include "platform/json/Json.h"

namespace sg {

class GameObject;
class Template;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    ObjectRef,
    ComponentRef,
    AssetRef,
    TemplateRef,
    List,
    Record,
    SceneEvent
};
const char* FieldKindName(FieldKind kind);

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ArgKindName(ArgKind kind);

// What a field reader needs from the scene loader. Errors carry the position of the node; the
// loader adds file, object path, component and field.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void Error(const json::Node& at, const std::string& message) = 0;
    virtual std::shared_ptr<Asset> FindAsset(const json::Node& at, std::string_view id) = 0;
    virtual std::shared_ptr<Template> FindTemplate(const json::Node& at, std::string_view id) = 0;
    // `resolve` runs once every object of the file exists; it returns "" or an error message.
    virtual void DeferRef(const json::Node& at, std::string id,
                          std::function<std::string(GameObject&)> resolve) = 0;
    // Name of the field being read, with static lifetime (used by Ref error messages).
    const char* fieldName = "";
};

// What a field's value names, so that lint can check it against what exists and the schema can
// mark what an author should not set.
enum class FieldRole {
    Plain,
    PrefKey,        // a preference key (checked against the keys the modules declare)
    Scene,          // a scene of the build
    StepIndex,      // an index into the steps of the event object it sits on
    VariableIndex,  // an event variable, 0..998
    InputName,      // a button, axis or key name of the input module
    Message,        // a named message or operation that the target object must receive
    State           // run-time state: written by the game, not by an author
};
const char* FieldRoleName(FieldRole role);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string detail;  // target type of references, enum or record name, list element
    std::string doc;
    std::function<void(void* self, const json::Node&, ReadContext&)> read;
    std::function<void(void* dst, const void* src)> copy;
    std::function<std::string()> schema;                 // JSON Schema fragment
    std::function<std::string(const void* self)> write;  // the field's value as JSON text
    FieldRole role = FieldRole::Plain;
    bool prefKey() const { return role == FieldRole::PrefKey; }
};

struct OpInfo {
    std::string name;
    MessageId id;
    ArgKind arg = ArgKind::None;
    bool routine = false;  // returns a timed sequence, started on the behaviour
    const TypeInfo* owner = nullptr;
    std::function<void(void* self, Component& component, const Value& arg)> call;
    // Operations without an argument also get a plain function (messages and scheduled calls
    // run through it): it calls the member function kept in `member`, on the component.
    void (*invoke)(const OpInfo& op, Component& component) = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    // One that returns nothing, of a class derived from Component, is also kept as a member of
    // Component: a message calls it with no thunk in between.
    void (Component::*direct)() = nullptr;

    // Runs it on `component` with no argument.
    void Invoke(Component& component) const;
    void InvokeThroughCall(Component& component) const;  // the form through `call`
};

namespace detail {
// Bumped whenever an operation or a base is registered: the per-type tables below are rebuilt on
// their next use, so none points at an operation that was replaced.
inline uint64_t opTablesVersion = 1;
}  // namespace detail

struct TypeInfo {
    enum class Category { Component, Asset, Record };
    std::string name;
    std::type_index cpp = typeid(void);
    Category category = Category::Component;
    int index = 0;
    const TypeInfo* base = nullptr;
    uint32_t hooks = 0;
    std::string doc;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    void* (*castComponent)(Component*) = nullptr;
    void* (*castAsset)(Asset*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<std::function<void(sg::Component*)>> nameRefs;  // names this type's own Ref fields
    // Whether its objects are behaviours: 1 or 0 where the C++ type was known when it was
    // registered, -1 where only the object can tell (see AsBehaviour).
    int8_t behaviour = -1;
    std::function<std::string()> defaults;  // see DefaultsJson

    const FieldInfo* FindField(std::string_view field) const;  // own, then the bases'
    const OpInfo* FindOp(std::string_view op) const;
    // The operation of that name that takes no argument (what messages and scheduled calls run).
    const OpInfo* FindNoArgumentOp(std::string_view op) const;
    // The same by id, through tables indexed by id (own operations first, then the bases').
    const OpInfo* FindOp(MessageId op) const {
        if (opTablesVersion_ != detail::opTablesVersion) BuildOpTables();
        return op.value() < opsById_.size() ? opsById_[op.value()] : nullptr;
    }
    const OpInfo* FindNoArgumentOp(MessageId op) const {
        if (opTablesVersion_ != detail::opTablesVersion) BuildOpTables();
        return op.value() < noArgumentOpsById_.size() ? noArgumentOpsById_[op.value()] : nullptr;
    }
    bool IsA(const TypeInfo* other) const;
    std::vector<std::string> AllFieldNames() const;
    std::vector<std::string> AllOpNames() const;
    // Every field's value in a default-constructed object, as a JSON object text ("{}" when the
    // type cannot be made without a scene). The schema and the docs read defaults from here, so
    // they are written once: in the class.
    std::string DefaultsJson() const;

private:
    void BuildOpTables() const;
    mutable uint64_t opTablesVersion_ = 0;
    mutable std::vector<const OpInfo*> opsById_;
    mutable std::vector<const OpInfo*> noArgumentOpsById_;
};

// The component as a behaviour, or nullptr; told by its type where the type knows, so the
// frame and the loader need no dynamic_cast per component.
inline Behaviour* AsBehaviour(Component* component) {
    const TypeInfo* type = component->typeInfo();
    if (type && type->behaviour >= 0)
        return type->behaviour ? static_cast<Behaviour*>(component) : nullptr;
    return dynamic_cast<Behaviour*>(component);
}

inline void OpInfo::Invoke(Component& component) const {
    if (direct) return (component.*direct)();
    if (invoke) return invoke(*this, component);
    InvokeThroughCall(component);
}

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    bool Find(std::string_view text, int& out) const;
    std::string NameOf(int value) const;
};

class Registry;
class World;

// ---- modules: what a subsystem adds process-wide ----

enum class PrefType { Int, Float, String };
const char* PrefTypeName(PrefType type);  // "int", "float", "string"

// A preference key a module owns: its name, type, the value a missing key reads as, and what it
// means.
struct PrefKeyInfo {
    std::string key;
    PrefType type = PrefType::Int;
    std::string defaultValue;  // as text: "0", "1.5", "" (or "Home")
    std::string meaning;
    std::string module;
};

// Writes one section of the state dump (`section` is the module's own object, e.g. out["clock"]).
// It is called on every dump, whether or not the module has objects in the world.
using DumpSectionFn = std::function<void(const World& world, nlohmann::json& section)>;

// Reads a top-level block of scene files that the module owns ("render"). Called on every scene
// open, with the block or nullptr when the scene has none, after the scene's objects exist and
// before they wake; `apply` is false when the scene is only checked (lint).
class ReadContext;
using SceneBlockFn =
    std::function<void(World& world, const json::Node* block, ReadContext& ctx, bool apply)>;

struct ModuleInfo {
    std::string name;
    std::vector<std::pair<std::string, SceneBlockFn>> sceneBlocks;
    std::vector<std::pair<std::string, std::string>>
        sceneBlockRecords;  // key, record type (schema)
    std::vector<std::function<void()>> resetHooks;
    std::vector<std::pair<std::string, DumpSectionFn>> dumpSections;
    std::vector<PrefKeyInfo> prefKeys;
};

// The handle Registry::Module returns. Registering a module again replaces what it declared, so a
// Register function may run any number of times.
class ModuleBuilder {
public:
    explicit ModuleBuilder(ModuleInfo& m) : module_(m) {}
    // Clears the module's class-wide state (tests start each case clean; see ResetClassState).
    ModuleBuilder& OnReset(std::function<void()> hook);
    // Adds the dump section `name`.
    ModuleBuilder& DumpSection(std::string name, DumpSectionFn write);
    // Adds several top-level sections at once (`write` receives the whole dump).
    ModuleBuilder& DumpSections(DumpSectionFn write) { return DumpSection("", std::move(write)); }
    // Claims the top-level scene-file key `key`; `recordType` names the registered record whose
    // shape the block has (for the schema).
    ModuleBuilder& SceneBlock(std::string key, SceneBlockFn read, std::string recordType = "");
    // Declares a preference key the module reads or writes.
    ModuleBuilder& IntKey(std::string key, int defaultValue, std::string meaning);
    ModuleBuilder& FloatKey(std::string key, float defaultValue, std::string meaning);
    ModuleBuilder& StringKey(std::string key, std::string defaultValue, std::string meaning);

private:
    ModuleBuilder& Key(std::string key, PrefType type, std::string defaultValue,
                       std::string meaning);
    ModuleInfo& module_;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& r, TypeInfo& t) : registry_(r), type_(t) {}
    template <class B>
    TypeBuilder& Base();
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member, const char* doc = "");
    // A string field that names a preference key (lint checks the name against the declared keys).
    template <class C>
    TypeBuilder& KeyField(const char* name, std::string C::*member, const char* doc = "") {
        Field(name, member, doc);
        return Names(FieldRole::PrefKey);
    }
    // Marks what the field declared last names (see FieldRole).
    TypeBuilder& Names(FieldRole role) {
        type_.fields.back().role = role;
        return *this;
    }
    template <class F>
    TypeBuilder& Op(const char* name, F function);
    TypeBuilder& Doc(const char* text) {
        type_.doc = text;
        return *this;
    }
    TypeInfo& info() { return type_; }

private:
    Registry& registry_;
    TypeInfo& type_;
};

class Registry {
public:
    static Registry& Instance();

    template <class T>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> AssetType(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> values);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    // Registered type, or a nameless entry made on first use (code-only test behaviours).
    template <class T>
    const TypeInfo* OfOrAnonymous();
    const EnumInfo* FindEnum(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    const std::vector<std::unique_ptr<EnumInfo>>& enums() const { return enums_; }
    std::vector<std::string> Names(TypeInfo::Category category) const;

    // The module `name` (created on first use); what it declared before is dropped.
    ModuleBuilder Module(std::string name);
    const std::vector<std::unique_ptr<ModuleInfo>>& modules() const { return modules_; }
    // The declared key, or nullptr.
    const PrefKeyInfo* FindPrefKey(std::string_view key) const;
    // Runs every module's reset hook: class-wide state of behaviours is cleared (tests start each
    // case clean).
    void ResetClassState();

    TypeInfo& Add(std::string name, std::type_index cpp, TypeInfo::Category category);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::unordered_map<std::type_index, EnumInfo*> enumByType_;
    std::vector<std::unique_ptr<ModuleInfo>> modules_;
};

// The closest of `candidates` to `name` (edit distance), or "" when none is close.
std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace sg

#include "platform/core/ReflectionCodecs.h"

namespace sg {

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    type_.base = registry_.template OfOrAnonymous<B>();
    ++detail::opTablesVersion;
    return *this;
}

namespace detail {
template <class T, class R, class C>
void InvokeMember(const OpInfo& op, Component& component) {
    R (C::*fn)();
    std::memcpy(&fn, op.member, sizeof fn);
    T* self = static_cast<T*>(&component);
    if constexpr (std::is_same_v<R, Routine>)
        StartRoutineOn(component, (self->*fn)());
    else
        (self->*fn)();
}
template <class T, class R, class C>
void SetInvoke(OpInfo& op, R (C::*fn)()) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static_assert(sizeof fn <= sizeof op.member);
        std::memcpy(op.member, &fn, sizeof fn);
        op.invoke = &InvokeMember<T, R, C>;
        if constexpr (std::is_void_v<R> &&
                      requires(R(C::*f)()) { static_cast<void (Component::*)()>(f); })
            op.direct = static_cast<void (Component::*)()>(fn);
    }
}
template <class T, class F>
void SetInvoke(OpInfo&, F) {}  // an operation with an argument runs through `call`
}  // namespace detail

template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member, const char* doc) {
    static_assert(std::is_base_of_v<C, T>, "field must belong to the type or a base");
    FieldInfo f;
    f.name = name;
    f.kind = Codec<M>::kind;
    f.detail = Codec<M>::Detail();
    f.doc = doc;
    f.read = [member, name](void* self, const json::Node& node, ReadContext& ctx) {
        ctx.fieldName = name;
        Codec<M>::Read(static_cast<T*>(self)->*member, node, ctx);
    };
    if constexpr (std::is_copy_assignable_v<M>) {
        f.copy = [member](void* dst, const void* src) {
            static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
        };
    }
    f.schema = [] { return Codec<M>::Schema(); };
    if constexpr (requires(const M& v) { Codec<M>::Write(v); })
        f.write = [member](const void* self) {
            return Codec<M>::Write(static_cast<const T*>(self)->*member);
        };
    if constexpr (IsRef<M>::value) {
        // Every new component's Ref fields are named from here (GameObject::AddComponent), so an
        // unset one says which field it is and no constructor has to name it.
        if constexpr (std::is_base_of_v<sg::Component, T>)
            type_.nameRefs.push_back([member, name](sg::Component* c) {
                (static_cast<T*>(c)->*member).SetFieldName(name);
            });
    }
    type_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Op(const char* name, F function) {
    type_.ops.push_back(MakeOp<T>(name, function));
    OpInfo& op = type_.ops.back();
    op.owner = &type_;
    op.id = MessageId::Of(op.name);
    if (op.arg == ArgKind::None) detail::SetInvoke<T>(op, function);
    ++detail::opTablesVersion;
    return *this;
}

template <class T>
TypeBuilder<T> Registry::Component(std::string name) {
    TypeInfo& t = Add(std::move(name), typeid(T), TypeInfo::Category::Component);
    t.hooks = HookMaskOf<T>();
    t.behaviour = std::is_base_of_v<Behaviour, T> ? 1 : 0;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        t.createComponent = [] { return std::unique_ptr<sg::Component>(new T()); };
    }
    t.castComponent = [](sg::Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        t.defaults = [&t] {
            T object;
            return detail::WriteComponentFields(t, object);
        };
    }
    return TypeBuilder<T>(*this, t);
}

template <class T>
TypeBuilder<T> Registry::AssetType(std::string name) {
    TypeInfo& t = Add(std::move(name), typeid(T), TypeInfo::Category::Asset);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        t.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    t.castAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
    return TypeBuilder<T>(*this, t);
}

template <class T>
TypeBuilder<T> Registry::Record(std::string name) {
    TypeInfo& t = Add(std::move(name), typeid(T), TypeInfo::Category::Record);
    t.defaults = [&t] {
        T record;
        return detail::WriteRecord(&t, &record);
    };
    return TypeBuilder<T>(*this, t);
}

template <class E>
void Registry::Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo* info = enumByType_.count(typeid(E)) ? enumByType_[typeid(E)] : nullptr;
    if (!info) {
        enums_.push_back(std::make_unique<EnumInfo>());
        info = enums_.back().get();
        enumByType_[typeid(E)] = info;
    }
    info->name = std::move(name);
    info->values.clear();
    for (auto& [n, v] : values) info->values.emplace_back(n, static_cast<int>(v));
}

template <class T>
const TypeInfo* Registry::OfOrAnonymous() {
    if (const TypeInfo* t = Of<T>()) return t;
    TypeInfo& t = Add(std::string(), typeid(T),
                      std::is_base_of_v<sg::Component, T> ? TypeInfo::Category::Component
                                                          : TypeInfo::Category::Record);
    if constexpr (std::is_base_of_v<sg::Component, T>) {
        t.hooks = HookMaskOf<T>();
        t.behaviour = std::is_base_of_v<Behaviour, T> ? 1 : 0;
        t.castComponent = [](sg::Component* c) -> void* { return static_cast<T*>(c); };
    }
    return &t;
}

}  // namespace sg
