/*
 * Keeps the process-wide tables of registered types, enums and modules, and turns JSON into fields
 * and fields back into JSON text through them. Register functions fill the Registry through
 * builders; loaders then look a type up, and its FieldInfo readers write into the object,
 * reporting problems to the ReadContext instead of throwing. References to scene objects are not
 * bound while reading: they are queued with DeferRef and resolved later by a callback that returns
 * an empty string on success. Lookups walk from a type to its bases, so the nearest declaration
 * wins. Operation names are also interned as MessageId numbers, which index per-type tables that
 * are rebuilt when a shared version counter moves.
 */
#include "platform/core/Reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/core/GameObject.h"

namespace sg {

// The words are for people, so some differ from the enumerator: Quaternion reads "rotation". The
// switch has no default, which lets a compiler point out an enumerator added without a name; the
// return after it serves values outside the enumeration.
const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "boolean";
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "number";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Vector2:
            return "vector2";
        case FieldKind::Vector3:
            return "vector3";
        case FieldKind::Vector4:
            return "vector4";
        case FieldKind::Quaternion:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::AssetRef:
            return "asset reference";
        case FieldKind::TemplateRef:
            return "template reference";
        case FieldKind::List:
            return "list";
        case FieldKind::Record:
            return "record";
        case FieldKind::SceneEvent:
            return "scene event";
    }
    return "value";
}

const char* FieldRoleName(FieldRole role) {
    switch (role) {
        case FieldRole::Plain:
            return "value";
        case FieldRole::PrefKey:
            return "preference key";
        case FieldRole::Scene:
            return "scene";
        case FieldRole::StepIndex:
            return "step index";
        case FieldRole::VariableIndex:
            return "variable index";
        case FieldRole::InputName:
            return "input name";
        case FieldRole::Message:
            return "message";
        case FieldRole::State:
            return "run-time state";
    }
    return "value";
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "boolean";
        case ArgKind::Int:
            return "integer";
        case ArgKind::Float:
            return "number";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "none";
}

// Built on the first call, so registration code may use it from any point of start-up without
// depending on the initialisation order of globals.
Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

// Returns the one entry of a C++ type, creating it if needed. The C++ type is the identity, not
// the name: adding the same type twice gives the same TypeInfo, emptied and ready to be described
// again.
TypeInfo& Registry::Add(std::string name, std::type_index cpp, TypeInfo::Category category) {
    if (auto it = byType_.find(cpp); it != byType_.end()) {
        // Re-registration (a second Register call, or naming a type first used anonymously).
        TypeInfo& t = *it->second;
        // Only a nameless entry, such as one made by OfOrAnonymous, takes the name. A type that
        // already has one keeps it, whatever is passed.
        if (t.name.empty() && !name.empty()) {
            t.name = name;
            byName_[name] = &t;
        }
        t.category = category;
        // The entry is emptied in place because other types may hold it as their base. FieldInfo
        // and OpInfo pointers obtained from it earlier end here.
        t.fields.clear();
        t.nameRefs.clear();
        t.ops.clear();
        // Types derived from this one may have the cleared operations in their tables, so the
        // shared version is bumped to make every type rebuild on its next lookup.
        ++detail::opTablesVersion;
        return t;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cpp = cpp;
    info->category = category;
    // The index is the entry's position in types_, so it is taken before the push.
    info->index = static_cast<int>(types_.size());
    // The reference stays good after the move, since the vector owns a pointer and not the entry
    // itself. The maps and the base links rely on that fixed address as types_ grows.
    TypeInfo& t = *info;
    types_.push_back(std::move(info));
    byType_[cpp] = &t;
    if (!t.name.empty()) byName_[t.name] = &t;
    return t;
}

// Nameless entries are not in this map; they can be found by C++ type only. The map's transparent
// hash lets the view be looked up without building a string.
const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
    auto it = enumByType_.find(type);
    return it == enumByType_.end() ? nullptr : it->second;
}

// Sorted, so the result does not depend on the order in which subsystems register. Nameless types
// are left out.
std::vector<std::string> Registry::Names(TypeInfo::Category category) const {
    std::vector<std::string> out;
    for (const auto& t : types_)
        if (t->category == category && !t->name.empty()) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

// Returns a builder on the module's record. Records are held by pointer, so a builder stays
// attached to its record while further modules are added.
ModuleBuilder Registry::Module(std::string name) {
    for (auto& m : modules_) {
        // A known module is reset in place and keeps its position, which is also its turn in
        // ResetClassState and FindPrefKey. The reset wipes the name too, so it is put back
        // afterwards.
        if (m->name != name) continue;
        *m = ModuleInfo{};
        m->name = std::move(name);
        return ModuleBuilder(*m);
    }
    modules_.push_back(std::make_unique<ModuleInfo>());
    modules_.back()->name = std::move(name);
    return ModuleBuilder(*modules_.back());
}

// If two modules declare the same key, the module registered first answers. The pointer leads into
// that module's vector, so it holds only until the module declares another key or is registered
// again.
const PrefKeyInfo* Registry::FindPrefKey(std::string_view key) const {
    for (const auto& m : modules_)
        for (const PrefKeyInfo& k : m->prefKeys)
            if (k.key == key) return &k;
    return nullptr;
}

// Hooks run in module order and, within a module, in the order they were declared.
void Registry::ResetClassState() {
    for (const auto& m : modules_)
        for (const auto& hook : m->resetHooks) hook();
}

ModuleBuilder& ModuleBuilder::OnReset(std::function<void()> hook) {
    module_.resetHooks.push_back(std::move(hook));
    return *this;
}

ModuleBuilder& ModuleBuilder::SceneBlock(std::string key, SceneBlockFn read,
                                         std::string recordType) {
    // The key is copied here and moved on the next statement; swapping the two without moving the
    // std::move would store an empty key.
    module_.sceneBlockRecords.emplace_back(key, std::move(recordType));
    module_.sceneBlocks.emplace_back(std::move(key), std::move(read));
    return *this;
}

ModuleBuilder& ModuleBuilder::DumpSection(std::string name, DumpSectionFn write) {
    module_.dumpSections.emplace_back(std::move(name), std::move(write));
    return *this;
}

// Shared end of the typed variants. It stamps the module's name on the key, so a key found through
// FindPrefKey tells who owns it.
ModuleBuilder& ModuleBuilder::Key(std::string key, PrefType type, std::string defaultValue,
                                  std::string meaning) {
    module_.prefKeys.push_back(
        {std::move(key), type, std::move(defaultValue), std::move(meaning), module_.name});
    return *this;
}

ModuleBuilder& ModuleBuilder::IntKey(std::string key, int defaultValue, std::string meaning) {
    return Key(std::move(key), PrefType::Int, std::to_string(defaultValue), std::move(meaning));
}

ModuleBuilder& ModuleBuilder::FloatKey(std::string key, float defaultValue, std::string meaning) {
    // std::to_string writes six decimals, so a default smaller than that precision becomes "0".
    std::string text = std::to_string(defaultValue);
    // "1.500000" -> "1.5"
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    // The loop above stops at the point, so zeros before it survive: "10.000000" becomes "10." and
    // then "10".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return Key(std::move(key), PrefType::Float, std::move(text), std::move(meaning));
}

ModuleBuilder& ModuleBuilder::StringKey(std::string key, std::string defaultValue,
                                        std::string meaning) {
    return Key(std::move(key), PrefType::String, std::move(defaultValue), std::move(meaning));
}

// A field of the type hides a base's field of the same name. The pointer is into the type's vector
// and is good until that type gains a field or is registered again.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

// Not the same as FindOp followed by a check of the argument: if the type has Open with an
// argument and its base has Open without one, FindOp gives the type's and this gives the base's.
const OpInfo* TypeInfo::FindNoArgumentOp(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == op && o.arg == ArgKind::None) return &o;
    return nullptr;
}

namespace {
// Interned names; an id is an index into names. Entries are only added, so an id keeps its meaning
// for the whole run. The map's keys are views of the strings in names, which is why that is a
// deque: growing it at the end does not move existing strings, as a vector would.
struct MessageNames {
    std::deque<std::string> names{std::string()};  // [0]: the unset id
    std::unordered_map<std::string_view, uint32_t> ids;
};
MessageNames& Messages() {
    static MessageNames m;
    return m;
}
}  // namespace

// Gives the name's id, creating one on first sight. Use Find to ask about a name without adding
// it.
MessageId MessageId::Of(std::string_view name) {
    MessageNames& m = Messages();
    if (auto it = m.ids.find(name); it != m.ids.end()) return MessageId(it->second);
    // The next free index, read before the string is added.
    const auto id = static_cast<uint32_t>(m.names.size());
    m.names.emplace_back(name);
    // The key must view the stored copy, not the caller's text, which may be gone after this call.
    m.ids.emplace(m.names.back(), id);
    return MessageId(id);
}

MessageId MessageId::Find(std::string_view name) {
    MessageNames& m = Messages();
    auto it = m.ids.find(name);
    return it == m.ids.end() ? MessageId() : MessageId(it->second);
}

const std::string& MessageId::name() const { return Messages().names[value_]; }

// Out of line: OpInfo::Invoke's common forms inline into their callers without this one's frame.
void OpInfo::InvokeThroughCall(Component& component) const {
    // The call takes an untyped pointer and casts it straight to the owner's class, so the address
    // must already be that class's. castComponent makes the adjustment, which matters where the
    // component base is not at the start of the object.
    void* self = owner && owner->castComponent ? owner->castComponent(&component) : &component;
    call(self, component, Value::None());
}

// Fills the tables behind the lookups by id. It is const because those tables are a mutable cache,
// built on the first lookup and again whenever the shared version has moved.
void TypeInfo::BuildOpTables() const {
    opsById_.clear();
    noArgumentOpsById_.clear();
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops) {
            // An operation added past TypeBuilder::Op has no id yet: found by its name.
            const size_t i = (o.id.valid() ? o.id : MessageId::Of(o.name)).value();
            // Ids are shared by all types, so a table is as long as the highest id met and has
            // null gaps: an operation with id 7 needs 8 slots, and those of unused ids stay null.
            if (opsById_.size() <= i) opsById_.resize(i + 1);
            if (noArgumentOpsById_.size() <= i) noArgumentOpsById_.resize(i + 1);
            // The first of a name wins, as in the lookups by name.
            if (!opsById_[i]) opsById_[i] = &o;
            // Tested apart from the table above, so a base's operation without an argument is
            // still found when the type's own one of that name takes an argument.
            if (!noArgumentOpsById_[i] && o.arg == ArgKind::None) noArgumentOpsById_[i] = &o;
        }
    opTablesVersion_ = detail::opTablesVersion;
}

// Builds a default object each time it is called and writes its fields as text.
std::string TypeInfo::DefaultsJson() const {
    if (!defaults) return "{}";
    try {
        return defaults();
    } catch (...) {
        return "{}";  // a type whose constructor needs a running scene
    }
}

// Compares addresses, which works because each C++ type has a single entry. A type counts as its
// own kind, and null gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

// Own names come first, then each base's; a name declared at two levels appears twice.
std::vector<std::string> TypeInfo::AllFieldNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> TypeInfo::AllOpNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops) out.push_back(o.name);
    return out;
}

// The match is exact, including case. On a miss, out is left as it was, which ReadEnum relies on.
bool EnumInfo::Find(std::string_view text, int& out) const {
    for (const auto& [n, v] : values)
        if (n == text) {
            out = v;
            return true;
        }
    return false;
}

// If several names share a value, the one listed first is used. A value without a name comes back
// as its digits.
std::string EnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : values)
        if (v == value) return n;
    return std::to_string(value);
}

// Used for the "did you mean" hints. Returns the candidate with the fewest single-character edits,
// ignoring case, so "save" and "Save" are at distance 0.
std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates) {
    auto distance = [](std::string_view a, std::string_view b) {
        // Two rows of the edit-distance table are enough, as each cell needs only its left, upper
        // and upper-left neighbours. cur[j] is the cost of turning the first i characters of a
        // into the first j of b.
        std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
        for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            cur[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                size_t cost = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                      std::tolower(static_cast<unsigned char>(b[j - 1]))
                                  ? 0
                                  : 1;
                cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            }
            // After the swap the finished row is in prev, so the result is read from there, also
            // when a is empty and the loop has not run.
            std::swap(prev, cur);
        }
        return prev[b.size()];
    };
    std::string best;
    // One above the largest distance accepted. A 3-letter name gives max(2, 1) + 1 = 3, so up to 2
    // edits pass; a 12-letter name gives max(2, 4) + 1 = 5, so up to 4 pass.
    size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
    // Names are short; a huge unknown name has no close match worth a quadratic search.
    if (name.size() > 256) return best;
    for (const auto& c : candidates) {
        // The distance is at least the difference in length.
        if ((c.size() > name.size() ? c.size() - name.size() : name.size() - c.size()) >=
            bestDistance)
            continue;
        size_t d = distance(name, c);
        // Strictly less, so of equally close candidates the first one stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

std::string ExpectedMessage(const char* what, const json::Node& found) {
    return std::string("expected ") + what + ", found " + json::Node::KindName(found.kind());
}

namespace detail {

// Reads an array of minCount to maxCount numbers into out, which must have room for maxCount. The
// length is checked before anything is written, but a bad item later in the array leaves the
// earlier numbers in out, so the return value decides whether they count.
bool ReadFloats(const json::Node& n, ReadContext& ctx, float* out, int minCount, int maxCount,
                const char* what) {
    // Anything but an array counts as -1, so that one range check reports both a wrong kind and a
    // wrong length.
    int count = n.IsArray() ? static_cast<int>(n.Size()) : -1;
    if (count < minCount || count > maxCount) {
        std::string expected =
            "a " + std::string(what) + " (an array of " + std::to_string(minCount) +
            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers)";
        ctx.Error(n, ExpectedMessage(expected.c_str(), n));
        return false;
    }
    int i = 0;
    for (const json::Node& item : n.Items()) {
        if (!item.IsNumber()) {
            ctx.Error(item, ExpectedMessage("a number", item));
            return false;
        }
        out[i++] = static_cast<float>(item.AsDouble());
    }
    return true;
}

const TypeInfo* RecordInfo(std::type_index type) { return Registry::Instance().Find(type); }

// Sets the fields present in the JSON and leaves the others at the values they had. An unknown key
// is reported and skipped, so one pass can report several mistakes.
void ReadRecord(const TypeInfo* info, void* self, const json::Node& n, ReadContext& ctx) {
    if (!info) return ctx.Error(n, "this record type is not registered");
    if (!n.IsObject())
        return ctx.Error(n,
                         ExpectedMessage(("a " + info->name + " record (an object)").c_str(), n));
    // Each field's reader puts its own name in ctx.fieldName. The enclosing name is restored at
    // the end, so what is read after a nested record is not attributed to the record's last field.
    const char* outer = ctx.fieldName;
    for (const json::Member& m : n.Members()) {
        const FieldInfo* f = info->FindField(m.key);
        if (!f) {
            std::string msg = "unknown field '" + std::string(m.key) + "' of " + info->name;
            std::string close = ClosestName(m.key, info->AllFieldNames());
            if (!close.empty()) msg += " (did you mean '" + close + "'?)";
            ctx.Error(m.value, msg);
            continue;
        }
        f->read(self, m.value, ctx);
    }
    ctx.fieldName = outer;
}

// Only checks the shape and queues the binding; nothing is bound when this returns. Whatever bind
// captures must therefore live until the loader resolves references.
void ReadObjectRef(const json::Node& n, ReadContext& ctx,
                   std::function<std::string(GameObject&)> bind) {
    const json::Node* id = n.IsObject() ? n.Find("ref") : nullptr;
    if (!id || !id->IsString()) return ctx.Error(n, ExpectedMessage("{ \"ref\": id }", n));
    ctx.DeferRef(*id, std::string(id->AsString()), std::move(bind));
}

// Name for error messages: the registered one if there is one, otherwise the C++ name without its
// leading namespace, so sg::Door reads "Door".
std::string NameOfComponentType(const std::type_info& type) {
    if (const TypeInfo* t = Registry::Instance().Find(std::type_index(type)); t && !t->name.empty())
        return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here; free accepts the null
    // of a failed call.
    std::free(demangled);
    if (name.rfind("sg::", 0) == 0) name = name.substr(4);
    return name;
}

// Finds the component a reference means and hands it to assign, which tests the type and returns
// false if it does not fit. The result is an empty string on success, otherwise the error text;
// wanted serves only that text.
std::string ResolveComponent(GameObject& go, const std::string& componentName,
                             const std::type_info& wanted, std::function<bool(Component*)> assign) {
    if (!componentName.empty()) {
        Component* c = go.GetComponentByTypeName(componentName);
        if (!c) return "object '" + go.Path() + "' has no component " + componentName;
        if (!assign(c))
            return "component " + componentName + " is not a " + NameOfComponentType(wanted);
        return "";
    }
    // Without a component name, the first component that assign accepts is taken, so the order of
    // components on the object decides.
    for (const auto& c : go.components())
        if (assign(c.get())) return "";
    return "object '" + go.Path() + "' has no " + NameOfComponentType(wanted);
}

// "component" is not required because ResolveComponent can pick one by type.
std::string ComponentRefSchema() {
    return R"({"type":["object","null"],"properties":{"ref":{"type":"string"},"component":{"type":"string"}},"required":["ref"]})";
}

std::string NumberText(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // Narrowed to float first so that to_chars gives the shortest text that reads back as the same
    // float: 0.1f prints as 0.1, not with the extra digits its double value shows.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\u%04x", c);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// A registered enum is written as a quoted name; a type that is not registered as an enum gives
// the bare number.
std::string EnumText(std::type_index type, int value) {
    const EnumInfo* e = Registry::Instance().FindEnum(type);
    std::string name = e ? e->NameOf(value) : "";
    return name.empty() ? std::to_string(value) : QuotedText(name);
}

namespace {
void AppendFields(std::string& out, const TypeInfo& type, const void* self) {
    for (const FieldInfo& f : type.fields) {
        if (!f.write) continue;
        // out already holds the opening brace, so a length above 1 means a field came before. This
        // also puts the comma between one type's fields and its base's, as both are appended to
        // the same text.
        out += (out.size() > 1 ? ", " : "") + QuotedText(f.name) + ": " + f.write(self);
    }
}
}  // namespace

// The same address is used at every level, so a record's registered base must start where the
// record itself starts.
std::string WriteRecord(const TypeInfo* info, const void* self) {
    std::string out = "{";
    for (const TypeInfo* t = info; t; t = t->base) AppendFields(out, *t, self);
    return out + "}";
}

std::string WriteComponentFields(const TypeInfo& info, Component& self) {
    std::string out = "{";
    // Each level's writers cast the pointer to their own class, so it is converted afresh for each
    // type in the chain.
    for (const TypeInfo* t = &info; t; t = t->base)
        AppendFields(out, *t, t->castComponent ? t->castComponent(&self) : &self);
    return out + "}";
}

// Mirrors what ReadEnum takes: one of the names, or an integer.
std::string EnumSchema(std::type_index type) {
    const EnumInfo* e = Registry::Instance().FindEnum(type);
    std::string names;
    if (e)
        for (const auto& [n, v] : e->values) names += (names.empty() ? "\"" : ",\"") + n + "\"";
    return R"({"oneOf":[{"enum":[)" + names + R"(]},{"type":"integer"}]})";
}

void ReadEnum(std::type_index type, int& out, const json::Node& n, ReadContext& ctx) {
    const EnumInfo* e = Registry::Instance().FindEnum(type);
    if (n.IsNumber() && n.IsInteger()) {
        // An integer is taken as it is, without a check that some name has that value.
        out = static_cast<int>(n.AsInt64());
        return;
    }
    if (!n.IsString()) return ctx.Error(n, ExpectedMessage("an enumeration name or number", n));
    if (e && e->Find(n.AsString(), out)) return;
    std::string msg =
        "unknown value '" + std::string(n.AsString()) + "'" + (e ? " of " + e->name : "");
    if (e) {
        std::vector<std::string> names;
        for (const auto& [name, v] : e->values) names.push_back(name);
        std::string close = ClosestName(n.AsString(), names);
        if (!close.empty()) msg += " (did you mean '" + close + "'?)";
    }
    ctx.Error(n, msg);
}

namespace {
// Returns an empty string when the component's type has the operation, with or without an
// argument, otherwise the error text with a hint.
std::string CheckOp(Component& c, const std::string& call) {
    const TypeInfo* t = c.typeInfo();
    if (t && t->FindOp(call)) return "";
    std::string msg = c.TypeName() + " has no operation '" + call + "'";
    if (t) {
        std::string close = ClosestName(call, t->AllOpNames());
        if (!close.empty()) msg += " (did you mean '" + close + "'?)";
    }
    return msg;
}
}  // namespace

// Replaces the event's calls with those in the list. A faulty call is reported and keeps its slot,
// and reading goes on with the next. Targets and object arguments are filled in later by the
// deferred callbacks.
void ReadSceneEvent(SceneEvent& ev, const json::Node& n, ReadContext& ctx) {
    if (!n.IsArray()) return ctx.Error(n, ExpectedMessage("a list of calls", n));
    ev.calls.clear();
    // Sized once, up front: the callbacks below keep pointers to the calls and to their arguments,
    // so the vector must not grow or be replaced before they have run.
    ev.calls.resize(n.Size());
    size_t i = 0;
    for (const json::Node& item : n.Items()) {
        SceneEventCall& call = ev.calls[i++];
        if (!item.IsObject()) {
            ctx.Error(item, ExpectedMessage("a call { target, call, arg }", item));
            continue;
        }
        const json::Node* target = item.Find("target");
        const json::Node* op = item.Find("call");
        if (!op || !op->IsString()) {
            ctx.Error(item, "a call needs \"call\": the operation's name");
            continue;
        }
        call.call = std::string(op->AsString());
        call.id = MessageId::Of(call.call);
        if (const json::Node* arg = item.Find("arg")) {
            if (arg->IsBool())
                call.arg = Value::Bool(arg->AsBool());
            else if (arg->IsNumber() && arg->IsInteger())
                call.arg = Value::Int(static_cast<int>(arg->AsInt64()));
            else if (arg->IsNumber())
                call.arg = Value::Float(static_cast<float>(arg->AsDouble()));
            else if (arg->IsString())
                call.arg = Value::String(std::string(arg->AsString()));
            else if (arg->IsObject()) {
                // The kind is set now, while the object itself arrives when the reference is
                // resolved.
                call.arg.kind = Value::Kind::Object;
                Value* v = &call.arg;
                ReadObjectRef(*arg, ctx, [v](GameObject& go) {
                    v->object = &go;
                    return std::string();
                });
            } else if (!arg->IsNull()) {
                // An explicit null is accepted and means the same as leaving the argument out.
                ctx.Error(*arg, ExpectedMessage("a constant argument", *arg));
            }
        }
        if (!target) {
            ctx.Error(item, "a call needs \"target\": { \"ref\": id, \"component\": type }");
            continue;
        }
        std::string component;
        if (target->IsObject())
            if (const json::Node* c = target->Find("component"); c && c->IsString())
                component = c->AsString();
        // The pointer and the component name are captured by value, as the callback runs after
        // this function's locals are gone.
        SceneEventCall* slot = &call;
        ReadObjectRef(*target, ctx, [slot, component](GameObject& go) -> std::string {
            if (component.empty()) {
                slot->target = &go;
                // Accepted for a whole object without asking its components. Any other operation
                // must be known to at least one of them.
                if (slot->call == "SetActive") return "";
                for (const auto& c : go.components())
                    if (c->typeInfo() && c->typeInfo()->FindOp(slot->call)) return "";
                return "no component of '" + go.Path() + "' has an operation '" + slot->call + "'";
            }
            Component* c = go.GetComponentByTypeName(component);
            if (!c) return "object '" + go.Path() + "' has no component " + component;
            slot->target = c;
            return CheckOp(*c, slot->call);
        });
    }
}

// Gives the object itself, or the owner of a component. Null stays null, since dynamic_cast passes
// it through, and so does an object of any other kind.
GameObject* GameObjectOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

}  // namespace detail

}  // namespace sg
