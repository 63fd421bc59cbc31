/*
 * Rebuilds a scene's object list from its parsed file and pairs the entries with the objects the
 * loader built. Read clears the old state, gathers the scene's own templates, lets Walk append
 * objects parent first while it expands templates, and then has Match tie the entries to the
 * world. Walk finds templates through FindTemplate, so the local ones must be gathered before it
 * runs. Later lookups rest on indexes into objects_ and on raw pointers into its component lists,
 * the id scopes and the documents, so these must stay unchanged between reads.
 */
#include "app/LintModel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sg::lint {

namespace {
// As deep as the loader follows templates naming templates.
constexpr size_t kMaxTemplateDepth = 64;
}  // namespace

bool SceneModel::Read(SceneManagerState& scenes, const std::string& scene,
                      const std::filesystem::path& file, World& world) {
    // The file is parsed into a local first, so on failure the model keeps whatever an earlier
    // read left in it.
    auto doc = std::make_shared<json::Document>();
    json::ParseError error;
    // A file that does not parse has been reported by the loader.
    if (!json::Document::ParseFile(file, *doc, error)) return false;
    Read(scenes, scene, std::move(doc), world);
    return true;
}

void SceneModel::Read(SceneManagerState& scenes, const std::string& scene,
                      std::shared_ptr<const json::Document> doc, World& world) {
    name_ = scene;
    objects_.clear();
    scopes_.clear();
    local_.clear();
    byComponent_.clear();
    byObject_.clear();
    placed_.clear();
    doc_ = std::move(doc);
    shared_ = scenes.sharedScope();
    const json::Node& root = doc_->root();
    if (const json::Node* templates = root.Find("templates"))
        for (const json::Member& m : templates->Members())
            local_[std::string(m.key)] = {doc_.get(), &m.value, std::string(m.key), true};
    // Components keep the address of their scope. Each scope is allocated on its own, so that
    // address survives scopes_ growing while templates are expanded.
    scopes_.push_back(std::make_unique<IdScope>());
    IdScope& ids = *scopes_.back();
    if (const json::Node* list = root.Find("objects"))
        for (const json::Node& o : list->Items()) Walk(*doc_, o, true, ids, -1, false);
    Match(world);
}

bool SceneModel::FindTemplate(const ModelComponent& c, std::string_view id,
                              TemplateSource& out) const {
    // A scene's own template hides a shared one of the same id, but only for text written in the
    // scene file. Text from a shared template goes straight to the shared scope.
    if (c.sceneLocalTemplates)
        if (auto it = local_.find(id); it != local_.end()) {
            out = it->second;
            return true;
        }
    std::shared_ptr<Template> t = shared_ ? shared_->FindTemplate(id) : nullptr;
    if (!t || !t->document || !t->node) return false;
    out = {t->document.get(), t->node, t->id, false};
    return true;
}

// The same walk as the loader's: a template's copy first (its own objects, with ids of its
// own), then the entry's components and children on top.
int SceneModel::Walk(const json::Document& doc, const json::Node& n, bool sceneLocal, IdScope& ids,
                     int parent, bool templateRoot) {
    if (!n.IsObject()) return -1;
    const json::Node* templateKey = templateRoot ? nullptr : n.Find("template");
    const json::Node* nameNode = n.Find("name");
    int index = -1;
    if (templateKey) {
        if (!templateKey->IsString()) return -1;
        ModelComponent probe;
        probe.sceneLocalTemplates = sceneLocal;
        TemplateSource t;
        if (!FindTemplate(probe, templateKey->AsString(), t)) return -1;
        // expanding_ holds the templates being copied at this moment, outermost first. A template
        // met again inside itself is dropped, since following it would never end. Placing one
        // template twice side by side still works, because its node is popped after each copy.
        if (std::find(expanding_.begin(), expanding_.end(), t.node) != expanding_.end() ||
            expanding_.size() >= kMaxTemplateDepth)
            return -1;
        if (!t.sceneLocal) placed_.insert(t.id);
        expanding_.push_back(t.node);
        scopes_.push_back(std::make_unique<IdScope>());
        IdScope& inner = *scopes_.back();
        index = Walk(*t.doc, *t.node, t.sceneLocal, inner, parent, true);
        expanding_.pop_back();
        if (index < 0) return -1;
        // Taken only now, because the inner walk appends to objects_ and may move its elements.
        // The copy's root now points at the placing entry, while the components it already has
        // still point into the template.
        ModelObject& placed = objects_[static_cast<size_t>(index)];
        placed.doc = &doc;
        placed.node = &n;
        if (nameNode && nameNode->IsString()) placed.name = std::string(nameNode->AsString());
    } else {
        ModelObject o;
        o.name =
            nameNode && nameNode->IsString() ? std::string(nameNode->AsString()) : "GameObject";
        o.doc = &doc;
        o.node = &n;
        o.parent = parent;
        objects_.push_back(std::move(o));
        index = static_cast<int>(objects_.size() - 1);
    }
    const json::Node* idNode = n.Find("id");
    // An explicit id wins. Without one, a plain object answers to its name or to "GameObject", and
    // a placed template gets no id in this scope. When an id repeats, emplace keeps the first
    // object.
    std::string_view id = idNode && idNode->IsString()       ? idNode->AsString()
                          : templateKey                      ? std::string_view()
                          : nameNode && nameNode->IsString() ? nameNode->AsString()
                                                             : std::string_view("GameObject");
    if (!id.empty()) ids.ids.emplace(std::string(id), static_cast<size_t>(index));

    const Registry& registry = Registry::Instance();
    if (const json::Node* comps = n.Find("components"))
        for (const json::Node& c : comps->Items()) {
            const json::Node* typeNode = c.IsObject() ? c.Find("component") : nullptr;
            if (!typeNode || !typeNode->IsString()) continue;
            const TypeInfo* type = registry.Find(typeNode->AsString());
            if (!type || type->category != TypeInfo::Category::Component) continue;
            // A "Transform" entry sets the object's own transform; it adds no component.
            if (type->name == "Transform" || !type->createComponent) continue;
            ModelComponent mc;
            mc.type = type;
            mc.doc = &doc;
            mc.node = &c;
            // Components added by a placing entry look ids up in the placing file's scope, not in
            // that of the copy they land on.
            mc.ids = &ids;
            mc.sceneLocalTemplates = sceneLocal;
            objects_[static_cast<size_t>(index)].components.push_back(mc);
        }
    if (const json::Node* children = n.Find("children"))
        for (const json::Node& child : children->Items())
            Walk(doc, child, sceneLocal, ids, index, false);
    return index;
}

// The loader makes a scene's objects first and in this walk's order; behaviours may add objects
// and components when they wake, after them. A name that differs leaves the entry unmatched.
void SceneModel::Match(World& world) {
    std::vector<GameObject*> all = world.AllObjects();
    size_t next = 0;
    // A built object is used up only when the names agree. With entries A, B, C and built objects
    // A, C, entry B is passed over and C still pairs with C.
    for (size_t i = 0; i < objects_.size() && next < all.size(); ++i) {
        ModelObject& o = objects_[i];
        GameObject* go = all[next];
        if (go->name != o.name) continue;
        ++next;
        o.object = go;
        byObject_[go] = i;
        const auto& built = go->components();
        size_t b = 1;  // the transform comes first
        for (ModelComponent& c : o.components) {
            while (b < built.size() && built[b]->typeInfo() != c.type) ++b;
            // The search has run to the end without finding this type, so this entry and those
            // after it stay without a built component.
            if (b >= built.size()) break;
            c.component = built[b++].get();
        }
    }
    for (const ModelObject& o : objects_)
        for (const ModelComponent& c : o.components)
            if (c.component) byComponent_[c.component] = &c;
}

std::string SceneModel::PathOf(size_t index) const {
    const ModelObject& o = objects_[index];
    if (o.object) return o.object->Path();
    // Without a built object the path is pieced together from names, up to the nearest ancestor
    // that has one. An unmatched 'B' under an unmatched root 'A' gives "A/B".
    return o.parent < 0 ? o.name : PathOf(static_cast<size_t>(o.parent)) + "/" + o.name;
}

const ModelObject* SceneModel::Resolve(const ModelComponent& c, const json::Node& ref) const {
    const json::Node* id = ref.IsObject() ? ref.Find("ref") : nullptr;
    if (!id || !id->IsString() || !c.ids) return nullptr;
    // The scope belongs to the file that wrote the component, so one id can name different objects
    // in two copies of a template.
    auto it = c.ids->ids.find(id->AsString());
    return it == c.ids->ids.end() ? nullptr : &objects_[it->second];
}

const ModelComponent* SceneModel::Find(const Component* c) const {
    auto it = byComponent_.find(c);
    return it == byComponent_.end() ? nullptr : it->second;
}

const ModelObject* SceneModel::ObjectOf(const GameObject* go) const {
    auto it = byObject_.find(go);
    return it == byObject_.end() ? nullptr : &objects_[it->second];
}

const json::Node* SceneModel::FieldNode(const ModelComponent& c, std::string_view field) {
    return c.node && !field.empty() ? c.node->Find(field) : nullptr;
}

std::string SceneModel::Where(const ModelComponent& c, std::string_view field) {
    if (!c.doc || !c.node) return "";
    const json::Node* at = FieldNode(c, field);
    return c.doc->Where((at ? at : c.node)->offset());
}

std::string SceneModel::Where(const json::Document& doc, const json::Node& node) {
    return doc.Where(node.offset());
}

}  // namespace sg::lint
