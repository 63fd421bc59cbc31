/*
 * Keeps a scene object's components, activation flags and message cache, and hands lifecycle work
 * to the world. The constructor puts the transform at index 0; later components enter through
 * AddComponent, which sets owner, type and hook mask before attaching them. Activation runs down
 * the hierarchy, parent before children. A message the header's inline path cannot deliver goes to
 * SendUncached, and SendAfter and SendFrom finish the walk, rechecking state because a receiver
 * can change it. Most Behaviour methods forward to the owner's world, so they need an owner.
 */
#include "platform/core/GameObject.h"

#include <typeinfo>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {
    ObjectTable::Instance().Register(this);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // The transform does not pass through AddComponent, so its owner, type and table entry are set
    // here by hand. It must stay the first component: the message lookup starts at index 1.
    t->gameObject_ = this;
    // Registered types never move: looked up once, not for every object.
    static const TypeInfo* const transformType = Registry::Instance().OfOrAnonymous<Transform>();
    t->type_ = transformType;
    ObjectTable::Instance().Register(t.get());
    components_.reserve(4);  // the transform and a few components without regrowing
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Tag& Tag::Set(std::string v) {
    // Setting the same tag again must not reach the world, whose index of tags would have nothing
    // to change.
    if (v == value_) return *this;
    std::string old = std::exchange(value_, std::move(v));
    // The world is told after the change and given the old value: going from "Untagged" to
    // "Enemy", it receives "Untagged" while the object already reads "Enemy".
    owner_->world_->OnTagChanged(*owner_, old);
    return *this;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // The object's own flag changes even under an inactive parent. In that case nowActive stays
    // false, no callback runs, and the flag takes effect once the parent becomes active.
    activeSelf_ = value;
    Transform* p = transform_->parent();
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    if (building_) return;  // still being built; Wake decides
    bool nowActive = value && parentActive;
    if (nowActive == activeInHierarchy_) return;
    if (nowActive)
        ActivateHierarchy();
    else
        DeactivateHierarchy();
}

void GameObject::ActivateHierarchy() {
    // Set before the world is told, so callbacks run from there already see this object as active.
    activeInHierarchy_ = true;
    world_->OnActivated(*this);
    if (transform_->children().empty()) return;
    // Children may have been destroyed or re-parented by callbacks; iterate over a copy.
    auto children = transform_->children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        // A callback may have switched this child on already or moved it to another parent. The
        // test is made just before each child's turn, so it is not activated twice or on behalf of
        // a former parent.
        if (c.activeSelf_ && !c.activeInHierarchy_ && child->parent() == transform_)
            c.ActivateHierarchy();
    }
}

// Leaves activeSelf_ alone throughout the subtree, so a later activation brings back just the
// children that were switched on themselves.
void GameObject::DeactivateHierarchy() {
    activeInHierarchy_ = false;
    world_->OnDeactivated(*this);
    auto children = transform_->children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        if (c.activeInHierarchy_ && child->parent() == transform_) c.DeactivateHierarchy();
    }
}

// Recomputes the effective state when the parent's side of it changes. With activeSelf_ true and
// parentActive false the result is false, and callbacks run only if the object was active until
// now.
void GameObject::RefreshActive(bool parentActive) {
    bool should = activeSelf_ && parentActive;
    if (should == activeInHierarchy_) return;
    if (should)
        ActivateHierarchy();
    else
        DeactivateHierarchy();
}

std::string GameObject::Path() const {
    std::string path = name;
    // Builds the path from the leaf upwards by prepending: "Leaf", "Child/Leaf",
    // "Root/Child/Leaf".
    for (Transform* p = transform_->parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                                    uint32_t hooks) {
    Component& c = *component;
    // Owner and type come first, because the nameRefs functions and Attach receive the component
    // next and may ask it for either.
    c.gameObject_ = this;
    c.type_ = type;
    // Runs the nameRefs of the type itself, then those of its bases. A null type skips the loop.
    for (const TypeInfo* t = type; t; t = t->base)
        for (const auto& name : t->nameRefs) name(&c);
    // The mask has to be in place before Attach, since the world calls only the hooks it names.
    if (auto* b = AsBehaviour(&c)) b->hooks_ = hooks;
    ObjectTable::Instance().Register(&c);
    components_.push_back(std::move(component));
    // Makes the cached message stale before Attach, so a message sent from there looks its
    // receivers up again and can find the new component.
    ++componentsVersion_;
    world_->Attach(*this, c);
    return c;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (const auto& c : components_) {
        // Base types count too, so asking for a base name finds a derived component; the first
        // match in component order wins.
        for (const TypeInfo* t = c->typeInfo(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::SendMessage(const std::string& message) const {
    // Every operation's name is interned when it is registered: a name nothing interned has no
    // receiver.
    if (const MessageId id = MessageId::Find(message); id.valid()) SendMessage(id);
}

// Records the range of receivers in one pass. With receivers at indices 2 and 4, first is 2, last
// is 4 and direct stays null, so sends take the walking path. With none, receiver stays null but
// the id is still stored, so repeating the message costs no new search.
void GameObject::FillMessageCache(MessageId message) const {
    MessageCache& m = messageCache_;
    m.first = m.last = 0;
    m.receiver = nullptr;
    m.direct = nullptr;
    m.directId = MessageCache::kNoDirect;
    const OpInfo* firstOp = nullptr;
    for (size_t i = 1; i < components_.size(); ++i) {
        const TypeInfo* type = components_[i]->typeInfo();
        const OpInfo* op = type ? type->FindNoArgumentOp(message) : nullptr;
        if (!op) continue;
        if (!m.receiver) {
            m.first = static_cast<uint32_t>(i);
            m.receiver = components_[i].get();
            firstOp = op;
        }
        m.last = static_cast<uint32_t>(i);
    }
    // Equal indices mean a single receiver. Only then may the inline path call it directly, and
    // only if its operation has a direct form.
    if (m.receiver && m.last == m.first && firstOp->direct) {
        m.direct = firstOp->direct;
        m.directId = message.value();
    }
    // Keeping the address lets the inline send in the header set the current callback without the
    // definition of World.
    m.callback = &world_->currentCallback_;
    m.count = static_cast<uint32_t>(components_.size());
    // Read after the lookups, which may have rebuilt the tables.
    m.tables = detail::opTablesVersion;
    m.components = componentsVersion_;
    m.id = message.value();
}

void GameObject::SendUncached(MessageId message) const {
    if (!MessageCacheHolds(message)) FillMessageCache(message);
    const MessageCache& m = messageCache_;
    Component* receiver = m.receiver;
    if (!receiver) return;
    // The cache now holds this message with a direct receiver, so the inline path finds a match
    // and does not come back here.
    if (m.directId != MessageCache::kNoDirect) return SendMessage(message);
    // Copied: the receiver may send other messages, which refill the cache. The walk ends at
    // `count`, the number of components when it began: those added during it are not called.
    const uint32_t first = m.first;
    const uint32_t count = m.count;
    world_->RunOperation(*receiver, *receiver->typeInfo()->FindNoArgumentOp(message));
    SendAfter(message, first, count);
}

void GameObject::SendAfter(MessageId message, uint32_t first, uint32_t count) const {
    // Stops when nothing follows (first 2 and count 3), or when the receiver just run has
    // destroyed or deactivated this object.
    if (first + 1 >= count || !alive() || !activeInHierarchy_) return;
    // Still holding this message, the cache tells what the rest of the walk would find now:
    // nothing, unless some component after `first` receives it.
    if (MessageCacheHolds(message) && messageCache_.last <= first) return;
    SendFrom(message, first + 1, count);
}

void GameObject::ReportFailedMessage(Component& receiver, MessageId message) const {
    world_->ReportException(&receiver, message.name().c_str());
}

// The plain walk: by index, re-checked each time, as a receiver may add or remove components.
void GameObject::SendFrom(MessageId message, size_t from, size_t count) const {
    // Two bounds: count leaves out components added during the walk, and the current size guards
    // against reading past the end after a removal.
    for (size_t i = from; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* type = c->typeInfo();
        const OpInfo* op = type ? type->FindNoArgumentOp(message) : nullptr;
        if (!op) continue;
        world_->RunOperation(*c, *op);
        if (!alive() || !activeInHierarchy_) return;
        // As above: nothing after `i` receives it.
        if (MessageCacheHolds(message) && messageCache_.last <= i) return;
    }
}

void GameObject::BroadcastMessage(const std::string& message) const {
    if (const MessageId id = MessageId::Find(message); id.valid()) BroadcastMessage(id);
}

// Goes depth first: this object, then each child with its own descendants. An inactive child
// returns at once, which cuts off its whole branch.
void GameObject::BroadcastMessage(MessageId message) const {
    if (!activeInHierarchy_) return;
    SendMessage(message);
    if (transform_->children().empty()) return;
    auto children = transform_->children();
    // Receivers may destroy siblings still waiting their turn, so the children are held as Refs
    // and looked up again before each call.
    std::vector<Ref<GameObject>> refs;
    for (Transform* t : children) refs.emplace_back(&t->gameObject());
    for (auto& r : refs)
        if (GameObject* g = r.Get()) g->BroadcastMessage(message);
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    return World::Current().FindByPath(nameOrPath, false);
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    return World::Current().FindWithTag(t);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return World::Current().FindAllWithTag(t);
}

// ---- Component ----

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

std::string Component::TypeName() const {
    // Falls back to the C++ name of the object's actual class when there is no type or the type
    // has no name.
    if (type_ && !type_->name.empty()) return type_->name;
    return detail::NameOfComponentType(typeid(*this));
}

std::string Component::LogPrefix() const {
    return TypeName() + " on '" + gameObject_->Path() + "'";
}

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is kept even without an owner or on an inactive object; the world hears of it
    // only when the object is active.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        gameObject_->world().OnBehaviourEnabled(*this);
    else
        gameObject_->world().OnBehaviourDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Needs an owner, which AddComponent sets; in a behaviour's constructor gameObject_ is still null.
// The same holds for the scheduling calls below.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    return gameObject_->world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine routine) { gameObject_->world().StopRoutine(routine); }
void Behaviour::StopAllCoroutines() { gameObject_->world().StopRoutines(*this); }
void Behaviour::Invoke(const std::string& op, float delay) {
    // The -1 stands where InvokeRepeating passes its interval, marking a call that does not
    // repeat.
    gameObject_->world().ScheduleCall(*this, op, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& op, float delay, float interval) {
    gameObject_->world().ScheduleCall(*this, op, delay, interval);
}
void Behaviour::CancelInvoke(const std::string& op) {
    gameObject_->world().CancelCalls(*this, &op);
}
// A null name selects all scheduled calls of this behaviour instead of those of one operation.
void Behaviour::CancelInvoke() { gameObject_->world().CancelCalls(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& op) const {
    return gameObject_->world().HasScheduledCall(*this, op);
}
void Behaviour::SendMessage(const std::string& message) const { gameObject_->SendMessage(message); }

void StartRoutineOn(Component& component, Routine routine) {
    // Only behaviours can run sequences, so any other component, such as a transform, ends in an
    // exception rather than a silently dropped routine.
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) throw PlatformError("a timed sequence needs a behaviour");
    b->StartCoroutine(std::move(routine));
}

}  // namespace sg
