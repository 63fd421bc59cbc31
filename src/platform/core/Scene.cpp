/*
 * Turns JSON documents into objects and assets, and decides when one scene replaces another.
 * Parsed files are cached by path; their asset and template sections fill scopes, one shared and
 * one per scene document, searched from the inner one outwards. A SceneBuilder walks the object
 * descriptions, reads fields through tables made from the registry, and puts references aside
 * until the document's ids are known. Objects are created unwoken and woken after those references
 * are resolved. LoadScene merely records a request that ApplyPending carries out, whereas OpenNow
 * and OpenFromText switch at once.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

// The nearest scope wins: a scene's own asset hides a shared one of the same id, since Build makes
// the shared scope the parent of the scene's. Null means that no scope on the way out has the id;
// reporting that is left to the caller.
std::shared_ptr<Asset> TemplateScope::FindAsset(std::string_view id) const {
    for (const TemplateScope* s = this; s; s = s->parent.get())
        if (auto it = s->assets.find(id); it != s->assets.end()) return it->second;
    return nullptr;
}

std::shared_ptr<Template> TemplateScope::FindTemplate(std::string_view id) const {
    for (const TemplateScope* s = this; s; s = s->parent.get())
        if (auto it = s->templates.find(id); it != s->templates.end()) return it->second;
    return nullptr;
}

namespace {

// Collects the ids a lookup could have found, inner scope first, as candidates for the spelling
// hint. An id declared in two scopes is listed twice.
std::vector<std::string> KeysOf(const TemplateScope& scope, bool templates) {
    std::vector<std::string> out;
    for (const TemplateScope* s = &scope; s; s = s->parent.get()) {
        if (templates)
            for (const auto& [k, v] : s->templates) out.push_back(k);
        else
            for (const auto& [k, v] : s->assets) out.push_back(k);
    }
    return out;
}

// Returns the hint with its leading space, or an empty text when ClosestName has nothing to offer,
// so callers can append the result without a test.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    std::string close = ClosestName(name, candidates);
    return close.empty() ? "" : " (did you mean '" + close + "'?)";
}

bool IsSameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// FNV-1a: keys are short ids and field names.
uint32_t HashKey(std::string_view key) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
    // hashes alike on different platforms. The product wraps modulo 2^32.
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Every field a type reads from a file (its own, then its bases'), hashed by name. Made on the
// first use of the type and again after the registry changes it; per thread, like the loads that
// read it.
struct FieldTable {
    struct Slot {
        std::string_view name;  // empty: a free slot (field names are never empty)
        const FieldInfo* field = nullptr;
        const TypeInfo* owner = nullptr;  // the type that declares it (whose cast the field needs)
    };
    uint64_t version = 0;
    size_t fieldCount = 0;
    std::vector<Slot> slots;  // a power of two, at most half full
};

// Hidden fields of the bases are counted too, so the sum may exceed the slots really filled.
// TableOf uses it both to size the table and to notice fields added since.
size_t FieldCountOf(const TypeInfo* type) {
    size_t n = 0;
    for (const TypeInfo* t = type; t; t = t->base) n += t->fields.size();
    return n;
}

// Returns this thread's table for the type and refills it when the registry version or the number
// of fields no longer matches. The slots point into the types' own field lists, so a table filled
// before a field was added must not be used after it. type->index serves as a position in the
// vector and must not be negative.
FieldTable& TableOf(const TypeInfo* type) {
    // Tables stay where they are when others are added: a caller may hold one.
    thread_local std::vector<std::unique_ptr<FieldTable>> tables;
    const auto index = static_cast<size_t>(type->index);
    if (tables.size() <= index) tables.resize(index + 1);
    if (!tables[index]) tables[index] = std::make_unique<FieldTable>();
    FieldTable& table = *tables[index];
    const size_t count = FieldCountOf(type);
    if (table.version == detail::opTablesVersion && table.fieldCount == count &&
        !table.slots.empty())
        return table;
    table.version = detail::opTablesVersion;
    table.fieldCount = count;
    // A power of two lets a mask stand in for the remainder, and at least twice the field count
    // means that a probe meets a free slot and ends. Five fields ask for 10 places and get 16,
    // with mask 15; a type without fields still gets 8.
    size_t size = 8;
    while (size < count * 2) size *= 2;
    table.slots.assign(size, FieldTable::Slot{});
    const size_t mask = size - 1;
    for (const TypeInfo* t = type; t; t = t->base)
        for (const FieldInfo& f : t->fields) {
            // The first declaration along the chain wins, as a derived type's field hides a base's.
            for (size_t i = HashKey(f.name) & mask;; i = (i + 1) & mask) {
                FieldTable::Slot& slot = table.slots[i];
                if (slot.name.empty()) {
                    slot = {f.name, &f, t};
                    break;
                }
                if (IsSameText(slot.name, f.name)) break;
            }
        }
    return table;
}

// The field of that name on the type or a base, and the type that declares it (whose cast
// turns the object into the pointer the field expects).
const FieldInfo* FindFieldAndOwner(const FieldTable& table, std::string_view name,
                                   const TypeInfo*& owner) {
    if (name.empty()) return nullptr;
    const size_t mask = table.slots.size() - 1;
    // The same walk as in TableOf: start at the low bits of the hash and step by one, wrapping at
    // the end. With mask 7, a hash ending in 7 tries slot 7 and then slot 0. A free slot proves
    // the name absent, because single slots are not freed again. `owner` is written on a hit only.
    for (size_t i = HashKey(name) & mask;; i = (i + 1) & mask) {
        const FieldTable::Slot& slot = table.slots[i];
        if (slot.name.empty()) return nullptr;
        if (IsSameText(slot.name, name)) {
            owner = slot.owner;
            return slot.field;
        }
    }
}

const FieldInfo* FindFieldAndOwner(const TypeInfo* type, std::string_view name,
                                   const TypeInfo*& owner) {
    return FindFieldAndOwner(TableOf(type), name, owner);
}

// Names of one file (object ids, component types) and what they stand for, in the order they
// were first seen.
template <class V>
class NameIndex {
public:
    // False when the name is already there.
    bool Insert(std::string_view name, V value) {
        // Growing here keeps the table at most half full, so the probe below ends at a free slot.
        // The first insert without a Reserve finds no slots (0 >= 0) and gets 16; the ninth then
        // sees 8 * 2 >= 16 and moves on to 32.
        if (entries_.size() * 2 >= slots_.size()) Grow();
        const uint32_t hash = HashKey(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            uint32_t& slot = slots_[i];
            if (slot == 0) {
                // The entry keeps a view and not a copy of the text, so whatever the name points
                // into must outlive the index. Slots hold the position plus one: the third name
                // sits in entries_[2] and its slot holds 3.
                entries_.push_back({name, value, hash});
                slot = static_cast<uint32_t>(entries_.size());
                return true;
            }
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && IsSameText(e.name, name)) return false;
        }
    }
    // What the name stands for, or nullptr when it is not there.
    const V* Find(std::string_view name) const {
        // Without slots the mask would be taken from size 0. A hit returns a pointer into
        // entries_, which a later Insert may move, so the caller must copy the value or be done
        // with it before inserting again.
        if (slots_.empty()) return nullptr;
        const uint32_t hash = HashKey(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const uint32_t slot = slots_[i];
            if (slot == 0) return nullptr;
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && IsSameText(e.name, name)) return &e.value;
        }
    }
    // Room for `count` names from the start, so that a file's ids are not copied as it grows.
    void Reserve(size_t count) {
        // Works on an empty index alone, since fresh slots would lose the places of existing
        // entries. A count of 20 asks for more than 40 slots and gets 64.
        if (!entries_.empty()) return;
        entries_.reserve(count);
        size_t size = 16;
        while (size <= count * 2) size *= 2;  // Insert grows at half full
        if (size > slots_.size()) slots_.assign(size, 0);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(entries_.size());
        for (const Entry& e : entries_) names.emplace_back(e.name);
        return names;
    }

private:
    struct Entry {
        std::string_view name;
        V value;
        uint32_t hash;
    };
    void Grow() {
        std::vector<uint32_t> slots(slots_.empty() ? 16 : slots_.size() * 2, 0);
        const size_t mask = slots.size() - 1;
        // Places are worked out again from the stored hashes. The names are known to differ, so
        // the first free slot will do and no text is compared.
        for (size_t k = 0; k < entries_.size(); ++k) {
            size_t i = entries_[k].hash & mask;
            while (slots[i] != 0) i = (i + 1) & mask;
            slots[i] = static_cast<uint32_t>(k + 1);
        }
        slots_.swap(slots);
    }
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;  // entry index + 1; 0 is free
};

// The ids in the order "did you mean" has always weighed them, which decides between equally
// close ones: that of a hash map filled in file order. Made only when an id is unknown.
std::vector<std::string> SuggestionOrder(const std::vector<std::string>& ids) {
    std::unordered_map<std::string_view, bool> order;
    for (const std::string& id : ids) order.emplace(id, true);
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const auto& [id, unused] : order) out.emplace_back(id);
    return out;
}

enum class ObjectKey : uint8_t {
    Unknown,
    Id,
    Name,
    Tag,
    Layer,
    Active,
    Position,
    Rotation,
    Scale,
    Components,
    Children,
    Template
};

// A key against a literal: the length is known, so the comparison needs no library call.
template <size_t N>
bool IsKey(std::string_view key, const char (&literal)[N]) {
    // N counts the literal's closing zero, hence N - 1: "id" has N = 3 and compares two
    // characters.
    return key.size() == N - 1 && std::memcmp(key.data(), literal, N - 1) == 0;
}

[[gnu::always_inline]] inline ObjectKey ClassifyObjectKey(std::string_view key) {
    // The length picks the candidates, so a key goes through four comparisons at the most (length
    // 8). A new key needs a place under its own length here and an entry in kObjectKeys, from
    // which the spelling hints are drawn.
    switch (key.size()) {
        case 2:
            return IsKey(key, "id") ? ObjectKey::Id : ObjectKey::Unknown;
        case 3:
            return IsKey(key, "tag") ? ObjectKey::Tag : ObjectKey::Unknown;
        case 4:
            return IsKey(key, "name") ? ObjectKey::Name : ObjectKey::Unknown;
        case 5:
            return IsKey(key, "layer")   ? ObjectKey::Layer
                   : IsKey(key, "scale") ? ObjectKey::Scale
                                         : ObjectKey::Unknown;
        case 6:
            return IsKey(key, "active") ? ObjectKey::Active : ObjectKey::Unknown;
        case 8:
            return IsKey(key, "position")   ? ObjectKey::Position
                   : IsKey(key, "rotation") ? ObjectKey::Rotation
                   : IsKey(key, "children") ? ObjectKey::Children
                   : IsKey(key, "template") ? ObjectKey::Template
                                            : ObjectKey::Unknown;
        case 10:
            return IsKey(key, "components") ? ObjectKey::Components : ObjectKey::Unknown;
        default:
            return ObjectKey::Unknown;
    }
}

// Deep enough for any authored nesting, shallow enough that the recursion stays far from the
// stack's end.
constexpr size_t kMaxTemplateDepth = 64;

const std::vector<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                              "active",     "position", "rotation", "scale",
                                              "components", "children", "template"};

// What the builders of one load share: the chain of templates being expanded, and the problems
// already reported (a mistake inside a template reads the same in each of its copies: it is
// logged once per load, and counted for every copy).
struct Expansion {
    // Bare pointers: whoever pushes a template keeps it alive until it is popped or the load ends,
    // through a local shared_ptr in BuildObject and through the argument in InstantiateTemplate.
    std::vector<const Template*> chain;
    std::unordered_set<std::string> reported;
};

// Builds objects from one file's descriptions (a scene, or one template instance) and
// reports every authoring error with file, line, column, object, component and field.
class SceneBuilder : public ReadContext {
public:
    // The document, the expansion and the error counter are held by reference and must outlive the
    // builder. A nested template gets a builder of its own, and with it a separate set of ids,
    // over the same expansion and counter.
    SceneBuilder(World& world, const json::Document& doc, std::shared_ptr<TemplateScope> scope,
                 Expansion& expansion, int& errors)
        : world_(world),
          doc_(doc),
          scope_(std::move(scope)),
          expansion_(expansion),
          expanding_(expansion.chain),
          errors_(errors) {}

    GameObject* BuildObject(const json::Node& n, Transform* parent, bool isTemplateRoot = false);
    // To be called after the builder's last object is built: a reference may name an object
    // further down the file, whose id is not known before then.
    void ResolveRefs();
    // A file's objects are at least its top-level ones.
    void ReserveObjects(size_t count) {
        ids_.Reserve(count);
        created.reserve(count);
    }
    // The objects made through this builder, those of nested templates included; a parent comes
    // before its children.
    std::vector<GameObject*> created;

    void Error(const json::Node& at, const std::string& message) override {
        ErrorAt(at.offset(), message);
    }

    std::shared_ptr<Asset> FindAsset(const json::Node& at, std::string_view id) override {
        if (auto a = scope_->FindAsset(id)) return a;
        Error(at,
              "unknown asset '" + std::string(id) + "'" + DidYouMean(id, KeysOf(*scope_, false)));
        return nullptr;
    }

    std::shared_ptr<Template> FindTemplate(const json::Node& at, std::string_view id) override {
        if (auto t = scope_->FindTemplate(id)) return t;
        Error(at,
              "unknown template '" + std::string(id) + "'" + DidYouMean(id, KeysOf(*scope_, true)));
        return nullptr;
    }

    // A reference is put aside together with a copy of where it was met, because the builder will
    // have moved on to other objects when ResolveRefs runs. While an asset is being read there is
    // neither a current object nor a component, and the reference is refused.
    void DeferRef(const json::Node& at, std::string id,
                  std::function<std::string(GameObject&)> resolve) override {
        if (current_.Get() || !component_.empty())
            refs_.push_back({at.offset(), std::move(id), std::move(resolve), Here()});
        else
            Error(at, "assets cannot refer to scene objects");
    }

    // Clearing the object and the component is what makes DeferRef refuse references while an
    // asset's fields are read, and what makes messages name the asset.
    void SetAssetContext(const std::string& asset) {
        current_ = nullptr;
        component_ = {};
        assetContext_ = asset;
    }

private:
    // Where something was read, in parts: the text (and the object's path) is made only when
    // something is reported, so building stays cheap. Names and parents are set before what an
    // object holds is read, so the path reads the same when a reference is resolved.
    struct Place {
        Ref<GameObject> object;
        std::string_view component;
        const char* field = "";
        std::string asset;
    };
    struct PendingRef {
        uint32_t offset;
        std::string id;
        std::function<std::string(GameObject&)> resolve;
        Place place;
    };

    Place Here() const { return {current_, component_, fieldName, assetContext_}; }
    // An object takes the place of an asset, and a field is mentioned together with its component
    // or not at all. For an object whose path is Door this may give "object 'Door', component
    // Hinge, field 'angle': ".
    static std::string Describe(const Place& place) {
        std::string c;
        if (!place.asset.empty()) c = "asset '" + place.asset + "'";
        if (GameObject* go = place.object.Get()) c = "object '" + go->Path() + "'";
        if (!place.component.empty()) c += ", component " + std::string(place.component);
        if (place.field && *place.field && !place.component.empty())
            c += ", field '" + std::string(place.field) + "'";
        return c.empty() ? c : c + ": ";
    }
    void ErrorAt(uint32_t offset, const std::string& message, const Place* place = nullptr) {
        ++errors_;
        std::string where = doc_.Where(offset);
        // The filter compares position and message and leaves out the object, whose path differs
        // between copies. It applies while a template is on the chain; a message about the file's
        // own objects is logged as it comes.
        if (!expanding_.empty() && !expansion_.reported.insert(where + message).second) return;
        Debug::LogError(where + ": " + Describe(place ? *place : Here()) + message);
    }
    void ReadComponent(GameObject& go, const json::Node& c);
    // Three numbers, read in place; anything else goes the general way, which reports it.
    bool ReadVector3(const json::Node& v, float* f) {
        const std::span<const json::Node> items = v.Items();
        if (items.size() == 3 && items[0].IsNumber() && items[1].IsNumber() &&
            items[2].IsNumber()) {
            for (size_t k = 0; k < 3; ++k) f[k] = static_cast<float>(items[k].AsDouble());
            return true;
        }
        return detail::ReadFloats(v, *this, f, 3, 3, "vector3");
    }

    World& world_;
    const json::Document& doc_;
    std::shared_ptr<TemplateScope> scope_;
    Expansion& expansion_;
    std::vector<const Template*>& expanding_;
    int& errors_;
    // Views into the document (or the object's name node), which outlive the builder.
    void ObjectLimitReached(const json::Node& at);
    bool limitReported_ = false;
    NameIndex<GameObject*> ids_;
    // Component types by the name the file gives them, with their field tables; the registry
    // does not change mid-load.
    struct KnownType {
        const TypeInfo* type = nullptr;
        FieldTable* fields = nullptr;  // null when the type is unknown or not a component
    };
    NameIndex<KnownType> types_;
    std::vector<PendingRef> refs_;
    Ref<GameObject> current_;     // the object being read, for messages
    std::string_view component_;  // the component type being read (a view into the document)
    std::string assetContext_;
};

void SceneBuilder::ObjectLimitReached(const json::Node& at) {
    // One report per build: past the limit every further object would say the same.
    if (limitReported_) return;
    limitReported_ = true;
    Error(at, "the world already holds " + std::to_string(world_.maxObjects) +
                  " objects, its limit; this object and the rest of " +
                  (expanding_.empty() ? std::string("the file")
                                      : "template '" + expanding_.back()->id + "'") +
                  " are not made");
}

// Builds one object with its components and children, and returns null when the object itself
// could not be made; its children are then not read. A first pass finds the keys that decide how
// the object comes to be, next it is created or expanded from its template, and then the members
// are applied, with components and children last. A failing child is left out and its parent
// stays. isTemplateRoot says that `n` is a template's own description, which may not name a
// template in turn.
GameObject* SceneBuilder::BuildObject(const json::Node& n, Transform* parent, bool isTemplateRoot) {
    component_ = {};
    fieldName = "";
    if (!n.IsObject()) {
        Error(n, ExpectedMessage("an object description", n));
        return nullptr;
    }
    // The first member of each key, found in one pass; the keys of the first members are kept
    // for the pass that reads them.
    constexpr size_t kKeptKeys = 16;
    // The bound limits no object: a seventeenth member and those after it are simply classified
    // again in the second pass.
    ObjectKey keys[kKeptKeys];
    const std::span<const json::Member> members = n.Members();
    const json::Node* templateKey = nullptr;
    const json::Node* idNode = nullptr;
    const json::Node* nameNode = nullptr;
    const json::Node* comps = nullptr;
    const json::Node* children = nullptr;
    for (size_t i = 0; i < members.size(); ++i) {
        const json::Node* v = &members[i].value;
        const ObjectKey key = ClassifyObjectKey(members[i].key);
        if (i < kKeptKeys) keys[i] = key;
        switch (key) {
            case ObjectKey::Template:
                if (!templateKey) templateKey = v;
                break;
            case ObjectKey::Id:
                if (!idNode) idNode = v;
                break;
            case ObjectKey::Name:
                if (!nameNode) nameNode = v;
                break;
            case ObjectKey::Components:
                if (!comps) comps = v;
                break;
            case ObjectKey::Children:
                if (!children) children = v;
                break;
            default:
                break;
        }
    }
    // With the key ignored the root is made as a plain object, and the second pass reports the
    // mistake.
    if (isTemplateRoot) templateKey = nullptr;
    GameObject* go = nullptr;
    if (templateKey) {
        if (!templateKey->IsString()) {
            Error(*templateKey, ExpectedMessage("a template id", *templateKey));
            return nullptr;
        }
        std::shared_ptr<Template> t = FindTemplate(*templateKey, templateKey->AsString());
        if (!t) return nullptr;
        // Compares identities along the open chain. If A places B and B places A, the second A is
        // caught; two copies of B side by side under A pass, because the first has been popped
        // before the second begins.
        if (std::find(expanding_.begin(), expanding_.end(), t.get()) != expanding_.end()) {
            Error(*templateKey, "template '" + t->id + "' contains itself");
            return nullptr;
        }
        // A chain of templates naming the next would otherwise recurse until the stack ends.
        if (expanding_.size() >= kMaxTemplateDepth) {
            // Sixty-four templates may be open at a time, counting the one InstantiateTemplate
            // starts with; the next is refused.
            Error(*templateKey, "template '" + t->id + "' is nested more than " +
                                    std::to_string(kMaxTemplateDepth) + " templates deep");
            return nullptr;
        }
        expanding_.push_back(t.get());
        // Names inside a template are looked up where it was declared, not where it is placed. The
        // link to that scope is weak because the scope owns the template; should the scope be
        // gone, the placing file's scope serves instead.
        auto scope = t->scope.lock();
        SceneBuilder inner(world_, *t->document, scope ? scope : scope_, expansion_, errors_);
        // Handed in here and back out below, so that reaching the object limit is reported once
        // for the whole build and not once per template.
        inner.limitReported_ = limitReported_;
        go = inner.BuildObject(*t->node, parent, true);
        // Resolved while the template is still on the chain, so that its errors pass through the
        // once-per-load filter. References inside a template see the template's own ids, not those
        // of the file that places it.
        if (go) inner.ResolveRefs();
        limitReported_ = inner.limitReported_;
        expanding_.pop_back();
        if (!go) return nullptr;
        for (GameObject* g : inner.created) created.push_back(g);
    } else {
        // Tested before each object is created, so a build can stop partway: what was made so far
        // remains, and the objects that follow are turned down without another message.
        if (world_.AtObjectLimit()) {
            ObjectLimitReached(n);
            return nullptr;
        }
        std::string objectName =
            nameNode && nameNode->IsString() ? std::string(nameNode->AsString()) : "GameObject";
        // Waking is left to Build and InstantiateTemplate, which do it after references are
        // resolved.
        go = &world_.CreateUnwoken(std::move(objectName), parent);
        created.push_back(go);
    }
    // Set before the members are read, so that their errors and deferred references carry this
    // object.
    current_ = go;

    // Members are applied over what the template set: an instance's own position or name replaces
    // the template's, and a key left out keeps the template's value. Components and children wait
    // until after this loop wherever they stand in the file.
    for (size_t i = 0; i < members.size(); ++i) {
        const json::Member& m = members[i];
        const json::Node& v = m.value;
        const ObjectKey key = i < kKeptKeys ? keys[i] : ClassifyObjectKey(m.key);
        switch (key) {
            case ObjectKey::Id:
                if (!v.IsString()) Error(v, ExpectedMessage("a string", v));
                break;
            case ObjectKey::Name:
                if (v.IsString()) {
                    // A newly created object already got this name from the first pass, so the
                    // comparison spares the assignment.
                    if (!IsSameText(go->name, v.AsString())) go->name.assign(v.AsString());
                } else {
                    Error(v, ExpectedMessage("a string", v));
                }
                break;
            case ObjectKey::Tag:
                if (v.IsString()) {
                    if (!IsSameText(go->tag.str(), v.AsString()))
                        go->tag = std::string(v.AsString());
                } else
                    Error(v, ExpectedMessage("a string", v));
                break;
            case ObjectKey::Layer:
                // IsInteger is asked before AsInt64 is used, so 2.5 is refused and not cut down to
                // 2.
                if (v.IsNumber() && v.IsInteger() && v.AsInt64() >= 0 && v.AsInt64() < 32)
                    go->layer = static_cast<int>(v.AsInt64());
                else
                    Error(v, "expected a layer number from 0 to 31");
                break;
            case ObjectKey::Active:
                if (v.IsBool())
                    go->SetActive(v.AsBool());
                else
                    Error(v, ExpectedMessage("a boolean", v));
                break;
            case ObjectKey::Position:
            case ObjectKey::Rotation:
            case ObjectKey::Scale: {
                float f[4] = {0, 0, 0, 0};
                if (!ReadVector3(v, f)) break;
                Vector3 vec(f[0], f[1], f[2]);
                if (key == ObjectKey::Position)
                    go->transform().SetLocalPosition(vec);
                else if (key == ObjectKey::Rotation)
                    go->transform().SetLocalEulerAngles(vec);
                else
                    go->transform().SetLocalScale(vec);
                break;
            }
            case ObjectKey::Template:
                if (isTemplateRoot)
                    Error(v,
                          "a template's own object cannot name a template; place it as a child "
                          "instead");
                break;
            case ObjectKey::Components:
            case ObjectKey::Children:
                break;  // below
            case ObjectKey::Unknown:
                Error(v, "unknown object key '" + std::string(m.key) + "'" +
                             DidYouMean(m.key, kObjectKeys));
                break;
        }
    }
    // The id falls back to the name and then to "GameObject", except for a template instance.
    // Without an id of its own an instance is not entered at all, so ten copies placed without ids
    // do not collide, but references in this file cannot reach them.
    std::string_view id = idNode && idNode->IsString()       ? idNode->AsString()
                          : templateKey                      ? std::string_view()
                          : nameNode && nameNode->IsString() ? nameNode->AsString()
                                                             : std::string_view("GameObject");
    if (!id.empty()) {
        // The first object with an id stays the target of references to it. A later one is
        // reported but still built, and its file id is left alone. An id written on an instance
        // replaces the file id that came with its template.
        if (!ids_.Insert(id, go))
            Error(idNode ? *idNode : n, "duplicate object id '" + std::string(id) + "'");
        else if (go->fileId().empty() || idNode)
            go->SetFileId(std::string(id));
    }

    if (comps) {
        if (!comps->IsArray())
            Error(*comps, ExpectedMessage("a list of components", *comps));
        else
            for (const json::Node& c : comps->Items()) ReadComponent(*go, c);
    }
    // Otherwise an error about the children list itself would name the last component read.
    component_ = {};
    if (children) {
        if (!children->IsArray()) {
            Error(*children, ExpectedMessage("a list of objects", *children));
        } else {
            for (const json::Node& c : children->Items()) {
                BuildObject(c, &go->transform());
                // The child made itself the current object; putting the parent back lets errors
                // met before the next child exists name the parent.
                current_ = go;
            }
        }
    }
    return go;
}

// Adds one component and fills its fields in file order. An unknown type, or one that cannot be
// created, drops the whole component, whereas a bad field is reported and the remaining ones are
// still read.
void SceneBuilder::ReadComponent(GameObject& go, const json::Node& c) {
    component_ = {};
    fieldName = "";
    if (!c.IsObject())
        return Error(c, ExpectedMessage("a component { \"component\": type, ... }", c));
    const json::Node* typeNode = c.Find("component");
    if (!typeNode || !typeNode->IsString())
        return Error(c, "a component needs \"component\": its type name");
    const std::string_view typeName = typeNode->AsString();
    KnownType known;
    // The answer is remembered for this builder, a failed lookup included, so a file that names a
    // type a hundred times asks the registry's Find once. The value is copied because a later
    // Insert may move the stored one.
    if (const KnownType* seen = types_.Find(typeName)) {
        known = *seen;
    } else {
        known.type = Registry::Instance().Find(typeName);
        if (known.type && known.type->category == TypeInfo::Category::Component)
            known.fields = &TableOf(known.type);
        types_.Insert(typeName, known);
    }
    const TypeInfo* type = known.type;
    if (!known.fields) {
        return Error(
            *typeNode,
            "unknown component type '" + std::string(typeName) + "'" +
                DidYouMean(typeName, Registry::Instance().Names(TypeInfo::Category::Component)));
    }
    component_ = typeName;
    Component* component = nullptr;
    // An object already has its transform, so this name fills the fields of the existing one and
    // adds nothing.
    if (IsKey(typeName, "Transform")) {
        component = &go.transform();
    } else {
        if (!type->createComponent)
            return Error(*typeNode,
                         "component type '" + std::string(typeName) + "' cannot be created");
        // Attached before its fields are read: the loop below writes straight into the component,
        // and messages and references met there already belong to its object.
        component = &go.AddComponent(type->createComponent(), type, type->hooks);
    }
    const FieldTable& table = *known.fields;
    for (const json::Member& m : c.Members()) {
        if (IsKey(m.key, "component")) continue;
        fieldName = "";
        if (IsKey(m.key, "enabled")) {
            // For a component that is not a behaviour "enabled" has no special meaning here and
            // goes on to the ordinary field lookup.
            if (auto* b = AsBehaviour(component)) {
                if (m.value.IsBool())
                    b->SetEnabled(m.value.AsBool());
                else
                    Error(m.value, ExpectedMessage("a boolean", m.value));
                continue;
            }
        }
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = FindFieldAndOwner(table, m.key, owner);
        if (!field || !owner->castComponent) {
            Error(m.value, "unknown field '" + std::string(m.key) + "'" +
                               DidYouMean(m.key, type->AllFieldNames()));
            continue;
        }
        // The builder passes itself as the context, through which a field reader can report
        // errors, look up assets and templates, and defer references.
        field->read(owner->castComponent(component), m.value, *this);
    }
    fieldName = "";
}

void SceneBuilder::ResolveRefs() {
    std::vector<std::string> known;
    for (PendingRef& r : refs_) {
        GameObject* const* target = ids_.Find(r.id);
        if (!target) {
            // The candidates are gathered at the first unknown id and reused for the following
            // ones, so a file without such mistakes does not pay for them.
            if (known.empty()) known = SuggestionOrder(ids_.Names());
            ErrorAt(r.offset, "unknown object id '" + r.id + "'" + DidYouMean(r.id, known),
                    &r.place);
            continue;
        }
        // An empty answer means success. A message is reported at the stored place, since the
        // builder's current object is by now a different one or merely the last one read.
        std::string message = r.resolve(**target);
        if (!message.empty()) ErrorAt(r.offset, message, &r.place);
    }
    refs_.clear();
}

// Paths in the build list stay inside the content folder.
bool IsSafeRelative(const std::filesystem::path& p) {
    // has_root_name also turns down a path such as C:level.json, which on Windows names a drive
    // without being absolute. A ".." part is refused wherever it stands, even in a/../b.json,
    // which would end up inside the folder.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// The shared scope exists from the start, so LoadAssetFile and OpenFromText work without a
// LoadContent before them.
SceneManagerState::SceneManagerState(World& world)
    : world_(world), shared_(std::make_shared<TemplateScope>()) {}
SceneManagerState::~SceneManagerState() = default;

std::shared_ptr<const json::Document> SceneManagerState::Parse(const std::filesystem::path& file) {
    // Normalizing lets content/./a.json and content/a.json share one document, and with it one
    // scope in Build. A failure is logged and counted but not cached, so the next call tries the
    // file again.
    std::string key = file.lexically_normal().string();
    if (auto it = parsed_.find(key); it != parsed_.end()) return it->second;
    auto doc = std::make_shared<json::Document>();
    json::ParseError error;
    if (!json::Document::ParseFile(file, *doc, error)) {
        ++contentErrors_;
        ++parseFailures_;
        Debug::LogError(error.Describe());
        return nullptr;
    }
    parsed_[key] = doc;
    return doc;
}

// Fills a scope from the document's templates and assets. A template is merely recorded here and
// expanded at each placement, so mistakes inside it surface when it is placed; assets are created
// and read now. Declaring an id a second time in the same scope replaces the earlier entry.
// Templates come first, so an asset's fields can already find them.
void SceneManagerState::ReadScopeSections(const std::shared_ptr<const json::Document>& doc,
                                          const std::shared_ptr<TemplateScope>& scopePtr) {
    TemplateScope& scope = *scopePtr;
    Expansion expanding;
    SceneBuilder builder(world_, *doc, scopePtr, expanding, contentErrors_);
    const json::Node& root = doc->root();
    if (const json::Node* templates = root.Find("templates")) {
        if (!templates->IsObject()) {
            builder.Error(*templates, ExpectedMessage("an object of templates by id", *templates));
        } else {
            for (const json::Member& m : templates->Members()) {
                auto t = std::make_shared<Template>();
                t->id = t->name = std::string(m.key);
                // `node` points into the document, so the template shares ownership of it and
                // stays usable after the parse cache is cleared.
                t->document = doc;
                t->node = &m.value;
                t->scope = scopePtr;
                scope.templates[t->id] = t;
            }
        }
    }
    const json::Node* assets = root.Find("assets");
    if (!assets) return;
    if (!assets->IsObject())
        return builder.Error(*assets, ExpectedMessage("an object of assets by id", *assets));
    // Create every asset first so that assets may refer to each other in any order.
    std::vector<std::pair<const json::Member*, std::shared_ptr<Asset>>> made;
    for (const json::Member& m : assets->Members()) {
        const json::Node* type = m.value.IsObject() ? m.value.Find("asset") : nullptr;
        if (!type || !type->IsString()) {
            builder.Error(m.value, "an asset needs \"asset\": its type name");
            continue;
        }
        const TypeInfo* info = Registry::Instance().Find(type->AsString());
        if (!info || info->category != TypeInfo::Category::Asset || !info->createAsset) {
            builder.Error(*type, "unknown asset type '" + std::string(type->AsString()) + "'" +
                                     DidYouMean(type->AsString(), Registry::Instance().Names(
                                                                      TypeInfo::Category::Asset)));
            continue;
        }
        auto a = info->createAsset();
        a->id = a->name = std::string(m.key);
        a->typeInfo = info;
        scope.assets[a->id] = a;
        made.emplace_back(&m, a);
    }
    SceneBuilder& reader = builder;
    for (auto& [m, a] : made) {
        reader.SetAssetContext(a->id);
        for (const json::Member& f : m->value.Members()) {
            if (f.key == "asset") continue;
            // A text here replaces the name taken from the id. A "name" that is not a string falls
            // through to the field lookup.
            if (f.key == "name" && f.value.IsString()) {
                a->name = std::string(f.value.AsString());
                continue;
            }
            const TypeInfo* owner = nullptr;
            const FieldInfo* field = FindFieldAndOwner(a->typeInfo, f.key, owner);
            if (!field || !owner->castAsset) {
                reader.Error(f.value, "unknown field '" + std::string(f.key) + "' of " +
                                          a->typeInfo->name +
                                          DidYouMean(f.key, a->typeInfo->AllFieldNames()));
                continue;
            }
            field->read(owner->castAsset(a.get()), f.value, reader);
        }
    }
}

// True means that the file could be parsed. Mistakes within its sections raise contentErrors_ but
// do not change the result.
bool SceneManagerState::LoadAssetFile(const std::filesystem::path& file) {
    auto doc = Parse(file);
    if (!doc) return false;
    ReadScopeSections(doc, shared_);
    return true;
}

// Reads build.json, then the shared assets and templates. Without a usable scene list it returns
// false at once; a bad entry or an unreadable asset file also makes the result false, but the rest
// is still loaded. The shared scope is replaced and not emptied, because scopes still in use may
// hold the old one as their parent.
bool SceneManagerState::LoadContent(const std::filesystem::path& folder) {
    folder_ = folder;
    build_.clear();
    // Reading content again reads the files again: nothing parsed or declared before is kept
    // (documents already in use stay alive through keepAlive_).
    parsed_.clear();
    sceneScopes_.clear();
    shared_ = std::make_shared<TemplateScope>();
    bool ok = true;
    auto buildDoc = Parse(folder / "build.json");
    if (!buildDoc) return false;
    const json::Node* scenes = buildDoc->root().Find("scenes");
    if (!scenes || !scenes->IsArray()) {
        ++contentErrors_;
        Debug::LogError(buildDoc->Where(buildDoc->root().offset()) +
                        ": expected \"scenes\": a list of { name, file }");
        return false;
    }
    for (const json::Node& s : scenes->Items()) {
        const json::Node* name = s.Find("name");
        const json::Node* file = s.Find("file");
        if (!name || !name->IsString() || !file || !file->IsString()) {
            ++contentErrors_;
            Debug::LogError(buildDoc->Where(s.offset()) +
                            ": a build entry needs \"name\" and \"file\" strings");
            ok = false;
            continue;
        }
        std::filesystem::path rel(std::string(file->AsString()));
        if (!IsSafeRelative(rel)) {
            ++contentErrors_;
            Debug::LogError(buildDoc->Where(file->offset()) +
                            ": a scene file must be a path inside the content folder");
            ok = false;
            continue;
        }
        // The index counts accepted entries: if the second of three is refused, the third gets
        // index 1.
        build_.push_back(
            {std::string(name->AsString()), folder / rel, static_cast<int>(build_.size())});
    }
    for (const char* sub : {"assets", "templates"}) {
        std::error_code ec;
        std::filesystem::path dir = folder / sub;
        // Either folder may be missing; that is no error.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".json" || ext == ".jsonc"))
                files.push_back(e.path());
        }
        // A directory iterator promises no order. Sorting makes it repeatable which declaration
        // wins when two files of a folder use the same id: the later path replaces the earlier
        // one.
        std::sort(files.begin(), files.end());
        // The load stands to the left of && so that it still runs after an earlier file has
        // failed.
        for (const auto& f : files) ok = LoadAssetFile(f) && ok;
    }
    return ok;
}

// Parsing at once turns an unreadable file away early and leaves the document in the cache for the
// opening. `name` is an output: the file's own "name" if that is a string, else the file name
// without its extension. It is left untouched on failure.
bool SceneManagerState::AddExternalScene(const std::filesystem::path& file, std::string& name) {
    auto doc = Parse(file);
    if (!doc) return false;
    const json::Node* n = doc->root().Find("name");
    name = n && n->IsString() ? std::string(n->AsString()) : file.stem().string();
    // Beside the build: its index follows the build's last, so a reload by index reopens it.
    external_.push_back({name, file, static_cast<int>(build_.size() + external_.size())});
    return true;
}

// External scenes are searched first, so one of them hides a build scene of the same name. The
// pointer goes into a vector and must not be kept across AddExternalScene or LoadContent.
const SceneInfo* SceneManagerState::Find(const std::string& name) const {
    for (const auto& s : external_)
        if (s.name == name) return &s;
    for (const auto& s : build_)
        if (s.name == name) return &s;
    return nullptr;
}

// Notes the name and leaves the opening to ApplyPending, so the objects of the calling scene
// outlive this call. The last valid request stands; an unknown name is logged and leaves an
// earlier request in place.
void SceneManagerState::LoadScene(const std::string& name) {
    if (!Find(name)) {
        Debug::LogError("Scene '" + name + "' is not in the build list; it cannot be opened");
        return;
    }
    pending_ = name;
}

// Numbers past the build list stand for external scenes: with three build scenes, 3 means
// external_[0] and 4 means external_[1]. The index becomes a name here, and the scene is later
// found by that name.
void SceneManagerState::LoadScene(int buildIndex) {
    const auto builtCount = static_cast<int>(build_.size());
    if (buildIndex >= builtCount && buildIndex < builtCount + static_cast<int>(external_.size())) {
        pending_ = external_[static_cast<size_t>(buildIndex - builtCount)].name;
        return;
    }
    if (buildIndex < 0 || buildIndex >= builtCount) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list; it cannot be opened");
        return;
    }
    pending_ = build_[static_cast<size_t>(buildIndex)].name;
}

// Reads the file ahead of time; the document lands in the parse cache, where OpenNow finds it. For
// an unknown name the caller still gets an operation and not null, but it is not queued and its
// activation is switched off, so ApplyPending does not act on it.
std::shared_ptr<AsyncOperation> SceneManagerState::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    const SceneInfo* info = Find(name);
    if (!info) {
        Debug::LogError("Scene '" + name + "' is not in the build list; it cannot be loaded");
        op->allowSceneActivation = false;
        return op;
    }
    // The file is read now; the objects are created only if the operation is let through.
    if (Parse(info->file)) op->progress = 0.9f;
    async_.push_back(op);
    return op;
}

// Turns background loads that were let through into a request, then opens what is pending. A scene
// asked for through LoadScene takes precedence, and among several operations the first gives the
// name; the others are marked done without being opened. Operations held back stay queued unless a
// scene opens now, which drops them.
void SceneManagerState::ApplyPending() {
    for (auto& op : async_) {
        if (op->allowSceneActivation && !op->isDone && pending_.empty()) pending_ = op->sceneName;
        if (op->allowSceneActivation) op->isDone = true;
    }
    async_.erase(
        std::remove_if(async_.begin(), async_.end(), [](const auto& op) { return op->isDone; }),
        async_.end());
    if (pending_.empty()) return;
    std::string name;
    // Emptied before the scene opens: code that runs during the opening may ask for the next
    // scene, and that request must survive until the next call.
    name.swap(pending_);
    OpenNow(name);
}

bool SceneManagerState::OpenNow(const std::string& name) {
    const SceneInfo* info = Find(name);
    if (!info) {
        Debug::LogError("Scene '" + name + "' is not in the build list; it cannot be opened");
        return false;
    }
    // Parsed before anything is torn down, so a file that cannot be read leaves the current scene
    // standing.
    auto doc = Parse(info->file);
    if (!doc) return false;
    int index = info->buildIndex;
    world_.DestroySceneObjects();
    async_.clear();  // background loads belonged to the scene that is going away
    active_ = {name, index};
    return Build(doc, name);
}

// Opens a scene from text in memory. The file name made from the scene's name is what the parser
// is given for the text. Each successful parse yields a new document and thus a new scope, so
// opening the same text twice makes its assets anew.
bool SceneManagerState::OpenFromText(std::string text, const std::string& sceneName) {
    auto doc = std::make_shared<json::Document>();
    json::ParseError error;
    if (!json::Document::Parse(std::move(text), sceneName + ".json", *doc, error)) {
        ++contentErrors_;
        ++parseFailures_;
        Debug::LogError(error.Describe());
        return false;
    }
    world_.DestroySceneObjects();
    // The index -1 marks a scene outside the build and external lists; LoadScene by index refuses
    // it.
    active_ = {sceneName, -1};
    keepAlive_.push_back(doc);
    return Build(doc, sceneName);
}

// Builds the scene without waking it and returns how many errors that added; a file that cannot be
// parsed counts as one. Build overwrites the active scene's name, hence the saved copy. The
// objects are removed through DestroySceneObjects, the same call that OpenNow uses to clear the
// open scene, so this is not for use beside a running one.
int SceneManagerState::Check(const std::string& name) {
    int before = contentErrors_;
    const SceneInfo* info = Find(name);
    if (!info) {
        Debug::LogError("Scene '" + name + "' is not in the build list");
        return 1;
    }
    auto doc = Parse(info->file);
    if (doc) {
        Scene previous = active_;
        Build(doc, name, false);
        active_ = previous;
        world_.DestroySceneObjects();
    }
    return contentErrors_ - before;
}

// Makes the objects, resolves their references, lets the modules read their blocks, and then wakes
// the roots. With `wake` false it stops before the waking, and neither loadCount_ nor the
// transcript changes. The result is true even when the content has mistakes; those show in
// contentErrors_.
bool SceneManagerState::Build(const std::shared_ptr<const json::Document>& doc,
                              const std::string& sceneName, bool wake) {
    active_.name = sceneName;
    // One scope per scene file, made on first open: its assets keep their identity across reloads.
    std::shared_ptr<TemplateScope>& scope = sceneScopes_[doc.get()];
    if (!scope) {
        scope = std::make_shared<TemplateScope>();
        scope->file = doc->fileName();
        scope->parent = shared_;
        ReadScopeSections(doc, scope);
        // The scope map is keyed by the document's address, so the document must live as long as
        // the entry: a new document at a freed address would otherwise be given this scope.
        keepAlive_.push_back(doc);
    }
    Expansion expanding;
    SceneBuilder builder(world_, *doc, scope, expanding, contentErrors_);
    const json::Node& root = doc->root();
    // "$schema" points an editor at the schema of the format; the game has no use for it.
    std::vector<std::string> sceneKeys = {"objects", "name", "assets", "templates", "$schema"};
    // Modules bring top-level keys of their own, so the list is put together for each build. A key
    // outside it is reported, with a spelling hint, and the build goes on.
    for (const auto& module : Registry::Instance().modules())
        for (const auto& block : module->sceneBlocks) sceneKeys.push_back(block.first);
    for (const json::Member& m : root.Members()) {
        if (std::find(sceneKeys.begin(), sceneKeys.end(), m.key) == sceneKeys.end())
            builder.Error(m.value, "unknown scene key '" + std::string(m.key) + "'" +
                                       DidYouMean(m.key, sceneKeys));
    }
    // A scene without "objects" is accepted and simply has no roots; a value that is not a list is
    // reported.
    const json::Node* objects = root.Find("objects");
    std::vector<GameObject*> roots;
    if (objects && objects->IsArray()) {
        builder.ReserveObjects(objects->Size());
        roots.reserve(objects->Size());
        for (const json::Node& o : objects->Items())
            if (GameObject* go = builder.BuildObject(o, nullptr)) roots.push_back(go);
    } else if (objects) {
        builder.Error(*objects, ExpectedMessage("a list of objects", *objects));
    }
    builder.ResolveRefs();
    // A reader is called even when the scene lacks its key, and then gets a null node. It also
    // learns whether the scene will be woken, so that a mere check can be told apart.
    for (const auto& module : Registry::Instance().modules())
        for (const auto& [key, read] : module->sceneBlocks)
            read(world_, root.Find(key), builder, wake);
    if (!wake) return true;
    ++loadCount_;
    world_.transcript().Add("scene", sceneName);
    // Waking one root may remove another, so the roots are held as Ref and asked again right
    // before their turn.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.Get()) world_.Wake(*go);
    world_.NotifySceneLoaded();
    return true;
}

// Builds a template as a new object and wakes it, or returns null when its root cannot be made. If
// the object limit is reached further in, the object is returned without the parts that no longer
// fitted.
GameObject* SceneManagerState::InstantiateTemplate(const Template& t, Transform* parent,
                                                   const Vector3* position,
                                                   const Quaternion* rotation) {
    if (!t.document || !t.node) return nullptr;
    if (world_.AtObjectLimit()) {
        // When this answers false, the spawn is refused without a log line.
        if (!world_.ReportObjectLimit()) return nullptr;
        const Component* spawner = world_.currentCallback();
        Debug::LogError("Cannot spawn template '" + t.id + "'" +
                        (spawner ? " for " + spawner->LogPrefix() : std::string()) +
                        ": the world already holds " + std::to_string(world_.maxObjects) +
                        " objects, its limit");
        return nullptr;
    }
    Expansion expanding;
    // The template itself opens the chain, so a copy of it placed inside its own description is
    // recognized as containing itself.
    expanding.chain.push_back(&t);
    // The messages already logged are borrowed from the template and handed back below, even when
    // the build fails. A template spawned a hundred times thus logs a mistake once, while
    // contentErrors_ rises with each spawn.
    expanding.reported.swap(t.reported);
    auto scope = t.scope.lock();
    SceneBuilder builder(world_, *t.document, scope ? scope : shared_, expanding, contentErrors_);
    GameObject* go = builder.BuildObject(*t.node, parent, true);
    if (go) builder.ResolveRefs();
    t.reported.swap(expanding.reported);
    if (!go) return nullptr;
    // The caller's placement is applied after the build, so it replaces what the description gave
    // the root, and before Wake, so that code run by the waking finds the object in its final
    // place.
    if (position) go->transform().SetPosition(*position);
    if (rotation) go->transform().SetRotation(*rotation);
    world_.Wake(*go);
    return go;
}

}  // namespace sg
