/*
 * Runs a game world frame by frame and owns its objects, tag index, timed sequences, scheduled
 * calls and services. Attach and OnActivated run Awake and OnEnable; the start queue then leads to
 * Start, and only started behaviours join the hook lists that RunHook walks. Step sets the order
 * of a frame, from starts and fixed steps through updates, sequences, scheduled calls and
 * rendering to queued destruction and scene changes. Callbacks may create, destroy or stop things
 * at nearly every point, so lists are walked by index, entries are emptied instead of erased, and
 * torn-down objects are kept until the frame ends.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

namespace {

// Frame steps such as 0.02 s do not add up exactly in binary; a wait that is due within a
// microsecond is due now, so 25 steps of 0.02 s reach 0.5 s.
constexpr double kTimeTolerance = 1e-6;
bool Reached(double now, double due) { return now + kTimeTolerance >= due; }

}  // namespace

// Worlds nest: the new one becomes current and remembers the one before it, which the destructor
// puts back. They must therefore be destroyed in reverse order of creation.
World::World() : ownPrefs_(std::make_unique<PrefsStore>()), prefs_(ownPrefs_.get()) {
    previous_ = current_;
    current_ = this;
    scenes_ = std::make_unique<SceneManagerState>(*this);
    Logger::Instance().SetClock([this] { return time_.time; });
    transcript_.SetClock([this] { return time_.time; }, [this] { return time_.frameCount; });
}

World::~World() {
    // Orderly teardown: every object gets its OnDisable and OnDestroy.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Only roots are torn down here, as TearDown takes the children along. The size is read
        // afresh on each turn, so objects created by an OnDestroy are reached too.
        GameObject* go = objects_[i].get();
        if (go && !go->transform().parent()) TearDown(*go);
    }
    for (auto& o : objects_) o.reset();
    services_.clear();
    for (RoutineTask& t : taskPool_)
        if (!t.finished && t.root) t.root.destroy();
    // The clock callback captures this world, and the logger outlives it.
    Logger::Instance().SetClock(nullptr);
    current_ = previous_;
}

World* World::current_ = nullptr;

void World::NoCurrentWorld() { throw PlatformError("no world is running"); }

// The given store is not owned and must outlive its use here; null goes back to the world's own
// store.
void World::SetPrefs(PrefsStore* prefs) { prefs_ = prefs ? prefs : ownPrefs_.get(); }

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // The building mark is cleared before the activation, so that components added from now on are
    // woken by Attach at once. An object without a parent counts as having an active one.
    GameObject& go = CreateUnwoken(std::move(name), parent);
    go.building_ = false;
    go.RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return go;
}

// Adds an object that stays asleep: while building_ is set, Attach merely counts components and
// SetParent leaves the active state alone. worldIndex_ is the object's slot in objects_ and rises
// with creation; TearDown finds the owning pointer by it and the tag index sorts by it.
GameObject& World::CreateUnwoken(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    go.building_ = true;
    go.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    ++objectsCreated_;
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void World::Wake(GameObject& root) {
    // Reused from call to call (a scene wakes each of its roots): nothing below re-enters it
    // before the walk is done.
    thread_local std::vector<GameObject*> stack;
    stack.assign(1, &root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree loses its building mark before the root is activated, so an Awake that
        // adds components elsewhere in the tree meets finished objects.
        g->building_ = false;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    Transform* p = root.transform().parent();
    root.RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// On an active, finished object the behaviour wakes at once. Otherwise it is just counted here,
// and OnActivated wakes it when the object becomes active.
void World::Attach(GameObject& go, Component& c) {
    ++componentsAdded_;
    if (go.building_ || !go.activeInHierarchy_) return;
    auto* b = AsBehaviour(&c);
    if (!b) return;
    // Set before the call, so that an activation caused by Awake itself does not run Awake a
    // second time.
    b->awoken_ = true;
    Guard(b, "Awake", [b] { b->Awake(); });
    // Awake may have destroyed the behaviour, switched it off or deactivated its object, so all
    // three are tested again.
    if (b->alive() && b->enabled_ && go.activeInHierarchy_) OnBehaviourEnabled(*b);
}

void World::OnActivated(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        // A callback of an earlier component may have deactivated the object; the remaining
        // components then wait for the next activation.
        if (!go.activeInHierarchy_) return;
        auto* b = AsBehaviour(go.components_[i].get());
        if (!b) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Guard(b, "Awake", [b] { b->Awake(); });
        }
        if (b->enabled_ && !b->enabledCalled_ && go.activeInHierarchy_) OnBehaviourEnabled(*b);
    }
}

// Timed sequences end for good and do not resume on reactivation. Scheduled calls are left in
// place, and RunScheduledCalls does not ask whether their target is active.
void World::OnDeactivated(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = AsBehaviour(go.components_[i].get());
        if (!b) continue;
        if (b->enabledCalled_) OnBehaviourDisabled(*b);
        if (b->routineCount_ > 0) StopRoutines(*b);
    }
}

void World::OnBehaviourEnabled(Behaviour& b) {
    b.enabledCalled_ = true;
    // A behaviour joins the per-frame lists once it has started, so the loops need no check.
    if (b.started_) AddToHooks(b);
    // startPending_ keeps a behaviour that is switched off and on again before its Start from
    // being queued twice.
    if (!b.started_ && !b.startPending_) {
        b.startPending_ = true;
        startQueue_.emplace_back(&b);
    }
    Guard(&b, "OnEnable", [&b] { b.OnEnable(); });
}

void World::OnBehaviourDisabled(Behaviour& b) {
    b.enabledCalled_ = false;
    RemoveFromHooks(b);
    Guard(&b, "OnDisable", [&b] { b.OnDisable(); });
}

// Bit h of hooks_ asks for list h: the value 5 has bits 0 and 2 set, which means Update and
// FixedUpdate. Each list is split by type index, so behaviours of one type run together; those
// without a type share slot 0. hookIndex_ holds the place in the list, or -1 when the behaviour is
// not in it.
void World::AddToHooks(Behaviour& b) {
    if (!b.hooks_) return;
    size_t t = b.type_ ? static_cast<size_t>(b.type_->index) : 0;
    for (int h = 0; h < kHookListCount; ++h) {
        if (!(b.hooks_ & (1u << h)) || b.hookIndex_[h] >= 0) continue;
        if (hooks_[h].size() <= t) hooks_[h].resize(t + 1);
        b.hookIndex_[h] = static_cast<int>(hooks_[h][t].size());
        hooks_[h][t].push_back(&b);
    }
}

// Empties the entry instead of erasing it, because RunHook may be walking this very list and the
// other behaviours' hookIndex_ must stay valid. The flag has RunHook close the gaps after its
// walk.
void World::RemoveFromHooks(Behaviour& b) {
    size_t t = b.type_ ? static_cast<size_t>(b.type_->index) : 0;
    for (int h = 0; h < kHookListCount; ++h) {
        if (b.hookIndex_[h] < 0) continue;
        hooks_[h][t][static_cast<size_t>(b.hookIndex_[h])] = nullptr;
        b.hookIndex_[h] = -1;
        hooksDirty_ = true;
    }
}

// Closes the gaps while keeping the order: a list of A, null, B becomes A, B, and the index of B
// drops from 2 to 1. It moves entries, so it must not run while a list is being walked.
void World::CompactHooks() {
    hooksDirty_ = false;
    for (int h = 0; h < kHookListCount; ++h) {
        for (auto& list : hooks_[h]) {
            size_t out = 0;
            for (size_t i = 0; i < list.size(); ++i) {
                Behaviour* b = list[i];
                if (!b) continue;
                b->hookIndex_[h] = static_cast<int>(out);
                list[out++] = b;
            }
            list.resize(out);
        }
    }
}

// Queues the object for the end of a frame; a negative delay counts as 0. The due time is in
// scaled game time, so a delayed destruction waits longer while the game is paused or slowed.
void World::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (delay <= 0) {
            // Just an undelayed request sets the mark. A delayed one can thus still be overtaken
            // by an undelayed one, and its own entry then resolves to nothing when it comes due.
            if (go->destroyPending_) return;
            go->destroyPending_ = true;
        }
    } else if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("A transform cannot be destroyed; destroy its game object instead");
        return;
    }
    destroyQueue_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        TearDown(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        TearDownComponent(*c, true);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because DestroySceneObjects looks at roots alone.
    object.transform().root()->gameObject().dontDestroy_ = true;
}

// Deactivates the whole hierarchy first, so every OnDisable in it comes before the first
// OnDestroy; then come the children, then the object's own components. The loop ends at index 1
// because component 0 is the transform, which is unregistered by hand below.
void World::TearDown(GameObject& go) {
    if (!go.alive()) return;
    if (go.activeInHierarchy_) go.DeactivateHierarchy();
    // A copy, since each child takes itself out of the list as it is torn down.
    auto children = go.transform().children();
    for (Transform* c : children) TearDown(c->gameObject());
    // Behaviours that were woken are told, last component first back to the transform.
    for (size_t i = go.components_.size(); i-- > 1;) TearDownComponent(*go.components_[i], true);
    Transform& t = go.transform();
    if (t.parent()) {
        auto& siblings = t.parent()->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    }
    // Children that are still here, such as one attached by an OnDestroy just now, are cut loose
    // so that they keep no pointer to this transform.
    for (Transform* c : t.children_) c->parent_ = nullptr;
    t.children_.clear();
    if (go.tagIndexed_) Unindex(go, go.tag.str());
    ObjectTable::Instance().Unregister(&t);
    ObjectTable::Instance().Unregister(&go);
    // The slot is left null instead of being erased, so the worldIndex_ of the other objects stays
    // right until RunEndOfFrame closes the gaps.
    size_t index = go.worldIndex_;
    --liveObjects_;
    objectGraveyard_.push_back(std::move(objects_[index]));
}

void World::TearDownComponent(Component& c, bool destroyCallbacks) {
    if (!c.alive()) return;
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) OnBehaviourDisabled(*b);
        RemoveFromHooks(*b);
        if (b->routineCount_ > 0) StopRoutines(*b);
        if (destroyCallbacks && b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
        // Its scheduled calls are dropped where they come due: their target no longer resolves.
    }
    // Unregistered only after the callbacks, so references to the component still resolve while
    // its OnDestroy runs.
    ObjectTable::Instance().Unregister(&c);
    auto& comps = go.components_;
    // From the back: a whole object is torn down last component first, so each is found at once.
    for (size_t i = comps.size(); i-- > 0;) {
        if (comps[i].get() == &c) {
            // Keep the memory until the end of this call chain: callers may still hold `c`.
            graveyard_.push_back(std::move(comps[i]));
            comps.erase(comps.begin() + static_cast<long>(i));
            ++go.componentsVersion_;
            break;
        }
    }
}

void World::DestroySceneObjects() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->transform().parent() && !go->dontDestroy_) TearDown(*go);
    }
}

void World::NotifySceneLoaded() {
    // Walked by index because a service may add another one here, which can move the list; the new
    // one is then told as well.
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnSceneLoaded();
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(liveObjects_);
    for (const auto& go : objects_)
        if (go && go->alive()) out.push_back(go.get());
    return out;
}

namespace {
const std::string kUntagged = "Untagged";
}

// Called once the tag holds its new value, which is why the old one is passed in to find the
// previous list. The default tag is not indexed, since nearly all objects may carry it.
void World::OnTagChanged(GameObject& go, const std::string& oldTag) {
    if (!go.alive() || go.world_ != this) return;
    if (go.tagIndexed_) Unindex(go, oldTag);
    const std::string& tag = go.tag.str();
    if (tag == kUntagged) return;
    auto& list = tagIndex_[tag];
    // Creation order: most objects are tagged as they are built, so this is usually the end.
    auto at = list.end();
    while (at != list.begin() && (*(at - 1))->worldIndex_ > go.worldIndex_) --at;
    // The list stays sorted by worldIndex_: an object with index 5 goes between those with 3 and
    // 9. FindWithTag thus returns the earliest created active object, as a scan of objects_ would.
    list.insert(at, &go);
    go.tagIndexed_ = true;
}

void World::Unindex(GameObject& go, const std::string& tag) {
    go.tagIndexed_ = false;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    auto& list = it->second;
    list.erase(std::find(list.begin(), list.end(), &go));
    // Dropping empty lists keeps tags that no object has any more from piling up in the index.
    if (list.empty()) tagIndex_.erase(it);
}

GameObject* World::FindWithTag(const std::string& tag) const {
    if (tag != kUntagged) {
        auto it = tagIndex_.find(tag);
        if (it == tagIndex_.end()) return nullptr;
        for (GameObject* go : it->second)
            if (go->activeInHierarchy()) return go;
        return nullptr;
    }
    // Untagged objects are in no index, so asking for them costs a scan of all objects.
    for (const auto& go : objects_)
        if (go && go->alive() && go->activeInHierarchy() && go->tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (tag != kUntagged) {
        auto it = tagIndex_.find(tag);
        if (it != tagIndex_.end())
            for (GameObject* go : it->second)
                if (go->activeInHierarchy()) out.push_back(go);
        return out;
    }
    for (const auto& go : objects_)
        if (go && go->alive() && go->activeInHierarchy() && go->tag == tag) out.push_back(go.get());
    return out;
}

// A slash anywhere makes the text a path, matched against the full path; otherwise the name alone
// counts, at any depth. "/Door" therefore looks for the path "Door", while "Door" finds the first
// object of that name in creation order.
GameObject* World::FindByPath(const std::string& path, bool includeInactive) const {
    bool isPath = path.find('/') != std::string::npos;
    std::string p = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    for (const auto& go : objects_) {
        if (!go || !go->alive() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (isPath ? go->Path() == p : go->name == p) return go.get();
    }
    return nullptr;
}

GameObject* World::Instantiate(const Template& source, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return scenes_->InstantiateTemplate(source, parent, &position, &rotation);
}

GameObject* World::Instantiate(const Template& source, Transform* parent) {
    return scenes_->InstantiateTemplate(source, parent, nullptr, nullptr);
}

namespace {
// Walks from the component's type up through its bases. Both objects are cast to the type that
// lists the fields, because a field's copy function works on pointers to that type. A type without
// a cast is passed over, but its bases are still copied.
void CopyFields(const TypeInfo* type, Component& dst, const Component& src) {
    for (const TypeInfo* t = type; t; t = t->base) {
        if (!t->castComponent) continue;
        void* d = t->castComponent(&dst);
        const void* s = t->castComponent(const_cast<Component*>(&src));
        for (const FieldInfo& f : t->fields)
            if (f.copy) f.copy(d, s);
    }
}
}  // namespace

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    if (AtObjectLimit()) {
        if (!ReportObjectLimit()) return nullptr;
        Debug::LogError(
            "Cannot copy '" + original.Path() + "'" +
            (currentCallback_ ? " for " + currentCallback_->LogPrefix() : std::string()) +
            ": the world already holds " + std::to_string(maxObjects) + " objects, its limit");
        return nullptr;
    }
    // A std::function rather than plain auto, because the lambda calls itself for the children.
    std::function<GameObject&(const GameObject&, Transform*)> clone =
        [&](const GameObject& src, Transform* under) -> GameObject& {
        // The copy is built asleep, so the private members below can be written without callbacks,
        // and the first Awake in the tree sees the finished copy.
        GameObject& go = CreateUnwoken(src.name, under);
        go.tag = src.tag;
        go.layer = src.layer;
        go.activeSelf_ = src.activeSelf_;
        go.transform().localPosition_ = src.transform().localPosition_;
        go.transform().localRotation_ = src.transform().localRotation_;
        go.transform().localScale_ = src.transform().localScale_;
        // Component 0 is the transform, which the new object already has; its local placement was
        // copied above.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            const TypeInfo* type = c.typeInfo();
            if (!type || !type->createComponent) {
                Debug::LogWarning("Cannot copy component " + c.TypeName() + " of '" + src.Path() +
                                  "'");
                continue;
            }
            auto copy = type->createComponent();
            // The fields and the enabled flag are filled in before the component joins the object,
            // so they hold the copied values by the time it is woken.
            CopyFields(type, *copy, c);
            if (auto* b = dynamic_cast<Behaviour*>(copy.get()))
                b->enabled_ = static_cast<const Behaviour&>(c).enabled_;
            go.AddComponent(std::move(copy), type, type->hooks);
        }
        for (Transform* child : src.transform().children())
            clone(child->gameObject(), &go.transform());
        return go;
    };
    GameObject& root = clone(original, parent);
    root.name = original.name + "(Clone)";
    // Position and rotation are world values and replace the copied local ones, so they are set
    // once the root hangs under its parent.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    Wake(root);
    return &root;
}

// ---------------------------------------------------------------- the loop

template <int Hook>
void World::RunHook() {
    // Indexed by the hook number: 0 Update, 1 LateUpdate, 2 FixedUpdate, 3 OnGUI. The bits in
    // Behaviour::hooks_ and the lists in hooks_ follow the same numbering.
    static constexpr const char* kNames[] = {"Update", "LateUpdate", "FixedUpdate", "OnGUI"};
    auto& perType = hooks_[Hook];
    for (size_t t = 0; t < perType.size(); ++t) {
        // Sizes and entries are read anew on each turn, as a callback may add behaviours or empty
        // entries. One appended behind the current place still runs in this pass.
        for (size_t i = 0; i < perType[t].size(); ++i) {
            Behaviour* b = perType[t][i];
            if (!b) continue;
            // Caught for each behaviour separately, so one that throws does not keep the rest from
            // running.
            try {
                if constexpr (Hook == 0)
                    b->Update();
                else if constexpr (Hook == 1)
                    b->LateUpdate();
                else if constexpr (Hook == 2)
                    b->FixedUpdate();
                else
                    b->OnGUI();
            } catch (...) {
                ReportException(b, kNames[Hook]);
            }
        }
    }
    if (hooksDirty_) CompactHooks();
}

void World::RunStarts() {
    // What was queued before the frame starts in full (a scene of any size reaches its first
    // frame); what the frame's starts create starts in this frame only within the budget.
    while (!startQueue_.empty() && (firstStartBatch_ || startsThisFrame_ < startBudget)) {
        // Starts may queue further behaviours; these land in the emptied list and form the next
        // batch. The budget is tested between batches and does not split one. With a budget of
        // 100, a first batch of 5000 runs uncounted; if it creates 300 more, these run too (0 <
        // 100), and what they create waits for a later frame.
        std::vector<Ref<Behaviour>> queue;
        queue.swap(startQueue_);
        if (!firstStartBatch_) startsThisFrame_ += queue.size();
        firstStartBatch_ = false;
        for (auto& ref : queue) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->startPending_ = false;
            // A behaviour switched off since it was queued does not start now. Its pending mark is
            // already cleared, so enabling it again puts it back in the queue.
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            Guard(b, "Start", [b] { b->Start(); });
            // Start may have disabled or destroyed the behaviour, in which case it must not join
            // the per-frame lists.
            if (b->alive() && b->enabledCalled_) AddToHooks(*b);
        }
    }
}

void World::Step(float unscaledDelta) {
    // The world that was current is put back at the end, so one world can be stepped from within
    // another.
    World* outer = current_;
    current_ = this;
    time_.frameCount++;
    routineQueue_.BeginFrame();
    time_.unscaledDeltaTime = unscaledDelta;
    // While paused, scaled time stands still, and with it fixed steps, scaled waits, scheduled
    // calls and delayed destruction. Unscaled time goes on, so unscaled waits still end.
    time_.deltaTime = paused_ ? 0.0f : unscaledDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDelta;

    startsThisFrame_ = 0;
    firstStartBatch_ = true;
    if (frameStartHook_) frameStartHook_();
    input_.BeginFrame(time_.frameCount, unscaledDelta);
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnFrameStart();

    RunStarts();
    // What is left over carries on to the next frame: with a step of 0.02 s, a frame of 0.05 s
    // runs two steps and keeps 0.01 s. Time above the maximum is dropped here, so a frame of 1 s
    // adds a third of a second, or 16 steps, instead of 50.
    fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
    // A small tolerance keeps 1/60 s frames from drifting against the 0.02 s step.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunHook<2>();
        for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnFixedStep();
        time_.inFixedStep = false;
    }
    // Starts behaviours that the fixed steps created, so they can take part in this frame's
    // Update.
    RunStarts();

    RunHook<0>();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnAfterUpdate();
    // Sequences and scheduled calls run between Update and LateUpdate, so LateUpdate sees what
    // they changed.
    RunRoutines();
    RunScheduledCalls();
    RunHook<1>();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnLateFrame();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnRender();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnGUIBegin();
    RunHook<3>();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnGUIEnd();

    RunEndOfFrame();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnFrameEnd();
    // Memory is released last, when no callback of this frame can still be using a torn-down
    // object or component further up the call chain.
    graveyard_.clear();
    objectGraveyard_.clear();
    current_ = outer;
}

void World::RunEndOfFrame() {
    if (!destroyQueue_.empty()) {
        // Due entries are moved out first, because an OnDestroy may call Destroy and grow the
        // queue; such new entries wait for the end of the next frame. std::partition does not keep
        // the order, so objects due together may go in a different order from that of their
        // Destroy calls.
        std::vector<PendingDestroy> due;
        auto keep =
            std::partition(destroyQueue_.begin(), destroyQueue_.end(),
                           [&](const PendingDestroy& p) { return !Reached(time_.time, p.due); });
        due.assign(std::make_move_iterator(keep), std::make_move_iterator(destroyQueue_.end()));
        destroyQueue_.erase(keep, destroyQueue_.end());
        for (auto& p : due) {
            Object* o = p.object.Get();
            // Already gone, for instance as a child of an object torn down earlier in this loop.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                TearDown(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                TearDownComponent(*c, true);
        }
    }
    scenes_->ApplyPending();
    // Reclaim the slots of torn-down objects once they are a good share of the list.
    if (objects_.size() > 64 && liveObjects_ < objects_.size() / 2) {
        // With 100 slots this happens at 49 live objects but not at 50. The order is kept, so the
        // lists in the tag index stay sorted although each worldIndex_ is renumbered.
        size_t out = 0;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i]) continue;
            objects_[i]->worldIndex_ = out;
            objects_[out++] = std::move(objects_[i]);
        }
        objects_.resize(out);
    }
}

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // AllObjects returns a copy of the list, so a callback may create objects; those are not told
    // of this change.
    for (GameObject* go : AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (Behaviour* b : go->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled())
                Guard(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
}

// ---------------------------------------------------------------- routines

RoutineTask* World::AllocTask() {
    RoutineTask* t;
    if (freeTasks_) {
        t = freeTasks_;
        freeTasks_ = t->nextFree;
    } else {
        // Tasks are handed around by address, so the pool must not move its elements when it
        // grows.
        taskPool_.emplace_back();
        t = &taskPool_.back();
    }
    // The generation survives the reset; without it, a Coroutine kept from an earlier use of the
    // record could be taken for the new sequence.
    uint32_t gen = t->generation;
    *t = RoutineTask{};
    t->generation = gen;
    t->queue = &routineQueue_;
    return t;
}

void World::FreeTask(RoutineTask* t) {
    t->root = {};
    t->leaf = {};
    t->owner = nullptr;
    // Handles to the ended sequence carry the old number and no longer match. On wrap-around 0 is
    // skipped, so the count goes from 4294967295 to 1.
    if (++t->generation == 0) t->generation = 1;
    t->nextFree = freeTasks_;
    freeTasks_ = t;
}

// Takes over the coroutine frame and runs it at once, inside this call, up to its first wait. An
// empty routine gives an empty handle.
Coroutine World::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        // A sequence cannot start on an inactive object (it would be stopped at once).
        h.destroy();
        throw PlatformError("cannot start a timed sequence on inactive object '" +
                            owner.gameObject().Path() + "'");
    }
    RoutineTask* t = AllocTask();
    t->root = h;
    t->leaf = h;
    t->owner = &owner;
    h.promise().task = t;
    ++owner.routineCount_;
    // Put at the front of the owner's doubly linked list, so EndTask can unlink it without a
    // search.
    t->ownerNext = owner.routines_;
    if (owner.routines_) owner.routines_->ownerPrev = t;
    owner.routines_ = t;
    // Taken before the first resume: a sequence that ends without waiting frees its record there
    // and raises the generation, and the handle must show it as ended.
    Coroutine handle{t, t->generation};
    ResumeTask(t);
    return handle;
}

inline void World::ResumeQueued(RoutineTask* t) {
    t->queued = false;
    // Stopped while it was in the due list. EndTask left the record alive because the list still
    // pointed to it, so it is freed here.
    if (t->finished) [[unlikely]] {
        FreeTask(t);
        return;
    }
    ResumeTask(t);
}

void World::ResumeTask(RoutineTask* t) {
    RoutineQueue::Activation active(routineQueue_);
    t->wait = WaitKind::None;
    // Resumes the frame that waited, which Suspend recorded as the leaf; it need not be the root.
    t->leaf.resume();
    if (t->stopRequested || t->root.done()) EndTask(t);
}

// The resume of a next-frame wait: no task record is read unless a sequence ended or was
// stopped while it ran (the queue counts those).
inline void World::ResumeListed(Routine::Handle h) {
    if (!h) return;  // stopped while it waited
    Routine::promise_type& p = h.promise();
    RoutineTask* t = p.task;
    // Cleared before the resume, because IsRunning takes a listed frame for a waiting one.
    p.listed = nullptr;
    h.resume();
    if (routineQueue_.pendingEnds) [[unlikely]]
        Settle(t);
}

void World::Settle(RoutineTask* t) {
    if (t->stopRequested || t->root.done()) EndTask(t);
}

// Just notes the stop, because a coroutine frame must not be destroyed while its own code is
// running. The sequence goes on to its next wait or its end, and EndTask runs once control is
// back.
void World::RequestStop(RoutineTask* t) {
    if (t->stopRequested) return;
    t->stopRequested = true;
    routineQueue_.NoteEnd();
}

// A live sequence waits in exactly one place (a next-frame list, a heap of timed waits, or this
// frame's due list); one in none of them is running, or is the one that started what runs.
bool World::IsRunning(const RoutineTask* t) const {
    return !t->queued && t->heapSlot < 0 && !t->leaf.promise().listed;
}

void World::EndTask(RoutineTask* t) {
    if (t->finished) return;
    const bool done = t->root.done();
    // The queue counts a finished sequence and a requested stop separately, so one that was
    // stopped and then also ran to its end takes off 2.
    routineQueue_.pendingEnds -= (done ? 1u : 0u) + (t->stopRequested ? 1u : 0u);
    t->stopRequested = false;
    // Taken out now because the record may be freed below, while the report comes last.
    std::exception_ptr error = done ? std::exchange(t->error, nullptr) : nullptr;
    // A frame waiting in a next-frame list leaves its entry empty, so the list keeps its order.
    if (auto* entry = t->leaf.promise().listed) {
        *entry = {};
        t->leaf.promise().listed = nullptr;
        RoutineQueue& q = routineQueue_;
        ++(q.current.Holds(entry) ? q.current : q.next).cleared;
        q.StopWalk();
    }
    // The leaf may be the root itself, so its promise had to be read before this.
    t->root.destroy();
    t->finished = true;
    Behaviour* owner = t->owner;
    if (owner) {
        --owner->routineCount_;
        if (t->ownerPrev)
            t->ownerPrev->ownerNext = t->ownerNext;
        else
            owner->routines_ = t->ownerNext;
        if (t->ownerNext) t->ownerNext->ownerPrev = t->ownerPrev;
        t->ownerPrev = t->ownerNext = nullptr;
    }
    if (t->heapSlot >= 0) HeapRemove(t);
    // A record in this frame's due list stays allocated until ResumeQueued meets it; freed now, it
    // could be reused while the list still points to it.
    if (!t->queued) FreeTask(t);
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            ReportException(owner, "timed sequence");
        }
    }
}

void World::Suspend(RoutineTask* task, Routine::Handle leaf, WaitKind kind, double seconds) {
    task->leaf = leaf;
    task->wait = kind;
    task->order = ++routineQueue_.order;
    // No wait ends in the frame that started it: a wait of 0 s (or less) resumes on the next one.
    task->wakeFrame = time_.frameCount + 1;
    // Remembers how many next-frame waits were queued before this one, so RunRoutines can keep the
    // order in which the waits began.
    task->listMark = routineQueue_.next.size();
    const bool scaled = kind == WaitKind::Scaled;
    task->wakeAt = (scaled ? time_.time : time_.unscaledTime) + seconds;
    HeapPush(timedHeaps_[scaled ? 0 : 1], task);
}

namespace {
// Heap order: the earlier due time first, then the earlier wait.
bool Before(const RoutineTask* a, const RoutineTask* b) {
    return a->wakeAt < b->wakeAt || (a->wakeAt == b->wakeAt && a->order < b->order);
}
}  // namespace

// Moves the task at i towards the root until its parent is not later. The parent of slot i is (i -
// 1) / 2, so slots 5 and 6 share parent 2. Each task that moves gets its new heapSlot, which
// HeapRemove relies on.
void World::HeapUp(std::vector<RoutineTask*>& heap, size_t i) {
    RoutineTask* t = heap[i];
    while (i > 0) {
        size_t parent = (i - 1) / 2;
        if (!Before(t, heap[parent])) break;
        heap[i] = heap[parent];
        heap[i]->heapSlot = static_cast<int>(i);
        i = parent;
    }
    heap[i] = t;
    t->heapSlot = static_cast<int>(i);
}

// Moves the task at i away from the root, lifting the earlier of the two children each time. The
// children of slot i are 2i + 1 and 2i + 2, so those of slot 1 are 3 and 4.
void World::HeapDown(std::vector<RoutineTask*>& heap, size_t i) {
    RoutineTask* t = heap[i];
    const size_t n = heap.size();
    for (;;) {
        size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && Before(heap[child + 1], heap[child])) ++child;
        if (!Before(heap[child], t)) break;
        heap[i] = heap[child];
        heap[i]->heapSlot = static_cast<int>(i);
        i = child;
    }
    heap[i] = t;
    t->heapSlot = static_cast<int>(i);
}

void World::HeapPush(std::vector<RoutineTask*>& heap, RoutineTask* t) {
    heap.push_back(t);
    HeapUp(heap, heap.size() - 1);
}

// The heap must not be empty. The last task fills the hole at the root and sinks to its place; a
// slot of -1 marks the returned one as being in no heap.
RoutineTask* World::HeapPop(std::vector<RoutineTask*>& heap) {
    RoutineTask* top = heap.front();
    top->heapSlot = -1;
    RoutineTask* last = heap.back();
    heap.pop_back();
    if (!heap.empty()) {
        heap[0] = last;
        HeapDown(heap, 0);
    }
    return top;
}

void World::HeapRemove(RoutineTask* t) {
    // The kind of wait tells which heap holds the task, so it must not change while the task is in
    // one.
    auto& heap = timedHeaps_[t->wait == WaitKind::Scaled ? 0 : 1];
    const auto i = static_cast<size_t>(t->heapSlot);
    t->heapSlot = -1;
    RoutineTask* last = heap.back();
    heap.pop_back();
    if (i == heap.size()) return;  // it was the last
    heap[i] = last;
    last->heapSlot = static_cast<int>(i);
    // The replacement may come from another branch and belong higher or lower. With due times 1,
    // 10, 2, 11, 12, 3, removing 11 puts 3 into slot 3, below 10, and it has to rise to slot 1.
    // Sinking is tried only if it did not rise.
    HeapUp(heap, i);
    if (last->heapSlot == static_cast<int>(i)) HeapDown(heap, i);
}

void World::CollectDue(std::vector<RoutineTask*>& heap, double now) {
    notYet_.clear();
    while (!heap.empty() && Reached(now, heap.front()->wakeAt)) {
        RoutineTask* t = HeapPop(heap);
        if (t->wakeFrame > time_.frameCount) {
            // Set aside until the loop is over; pushed back at once, it would be popped again
            // without end. A wait of 0 s begun in frame 7 has wakeFrame 8 and resumes then.
            notYet_.push_back(t);  // a wait of 0 s or less begun in this frame
            continue;
        }
        t->queued = true;
        dueTimed_.push_back(t);
    }
    for (RoutineTask* t : notYet_) HeapPush(heap, t);
}

// Resumes what is due in this frame: timed waits from both heaps, merged with the sequences that
// wait for the next frame.
void World::RunRoutines() {
    RoutineQueue::Activation active(routineQueue_);
    dueTimed_.clear();
    CollectDue(timedHeaps_[0], time_.time);
    CollectDue(timedHeaps_[1], time_.unscaledTime);
    // Waits begun during this phase go onto the next list, for the next frame.
    RoutineFrameList& list = routineQueue_.current;
    if (dueTimed_.empty()) {
        // The common frame: no timed wait is due, so the list runs as it is. (Fetching frames
        // ahead by hand measured slower: frames started together sit together in the pool.)
        // The list neither grows nor moves in this phase (new waits go to the next one);
        // entries are read afresh, as a resume may clear later ones.
        Routine::Handle* const entries = list.data;
        const uint32_t count = list.size();
        // Unchecked while no entry is cleared and nothing ends or stops while it runs; the
        // first such event ends this walk (walkEnd drops to the start) and the rest is checked.
        Routine::Handle* at = entries;
        RoutineTask* last = nullptr;
        routineQueue_.walkEnd = entries + (list.cleared ? 0 : count);
        while (at < routineQueue_.walkEnd) {
            Routine::Handle h = *at++;
            Routine::promise_type& p = h.promise();
            last = p.task;
            // As in ResumeListed, the mark goes before the resume, so the sequence counts as
            // running.
            p.listed = nullptr;
            h.resume();
        }
        // The event that ended the walk came while this sequence ran, so it is the one that may
        // have finished or been told to stop.
        if (last && routineQueue_.pendingEnds) Settle(last);
        for (auto f = static_cast<uint32_t>(at - entries); f < count; ++f) ResumeListed(entries[f]);
    } else {
        // A timed wait begun in the frame before this one goes before the next-frame waits
        // queued after it began (its mark); one begun earlier goes before them all. Among
        // timed waits, the earlier wait first.
        const long long frame = time_.frameCount;
        auto mark = [frame](const RoutineTask* t) -> uint32_t {
            // A wait with wakeFrame equal to this frame began in the previous one, when today's
            // list was being filled; for older waits the mark refers to a list already gone.
            return t->wakeFrame == frame ? t->listMark : 0;
        };
        if (dueTimed_.size() > 1)
            std::sort(dueTimed_.begin(), dueTimed_.end(),
                      [&mark](const RoutineTask* a, const RoutineTask* b) {
                          const uint32_t ma = mark(a), mb = mark(b);
                          return ma < mb || (ma == mb && a->order < b->order);
                      });
        uint32_t f = 0;
        size_t d = 0;
        const uint32_t count = list.size();
        while (f < count || d < dueTimed_.size()) {
            // With a mark of 3, a timed wait resumes after the list entries 0 to 2 and before
            // entry 3; with a mark of 0 it goes before the whole list.
            if (d < dueTimed_.size() && (f == count || mark(dueTimed_[d]) <= f)) {
                ResumeQueued(dueTimed_[d++]);
            } else if (Routine::Handle h = list.data[f++]) {
                h.promise().listed = nullptr;
                ResumeTask(h.promise().task);  // its leaf is this frame
            }
        }
    }
    list.Clear();
    dueTimed_.clear();
}

// A waiting sequence ends here and now; a running one, which may be the caller itself, ends after
// its current stretch. A handle whose sequence is over does nothing.
void World::StopRoutine(Coroutine routine) {
    if (!routine.running()) return;
    RoutineTask* t = routine.task;
    if (IsRunning(t)) {
        RequestStop(t);
        return;
    }
    EndTask(t);
}

void World::StopRoutines(Behaviour& owner) {
    for (RoutineTask* t = owner.routines_; t;) {
        RoutineTask* next = t->ownerNext;  // EndTask unlinks t
        if (IsRunning(t))
            RequestStop(t);
        else
            EndTask(t);
        t = next;
    }
}

// ---------------------------------------------------------------- scheduled calls

void World::ScheduleCall(Behaviour& owner, const std::string& op, float delay, float interval) {
    ScheduleCall(owner, MessageId::Of(op), delay, interval);
}

// A negative interval means a single call; 0 or more repeats. The count kept on the owner lets
// CancelCalls and HasScheduledCall return early without searching the list.
void World::ScheduleCall(Behaviour& owner, MessageId op, float delay, float interval) {
    calls_.push_back({Ref<Behaviour>(&owner), op, time_.time + std::max(0.0f, delay), interval});
    ++owner.scheduledCalls_;
}

// A null op cancels all calls of the owner. Entries are marked rather than erased, because an
// operation run by RunScheduledCalls may cancel while that loop is walking the list.
void World::CancelCalls(Behaviour& owner, const std::string* op) {
    // A name nothing interned was never scheduled.
    const MessageId id = op ? MessageId::Find(*op) : MessageId();
    if ((op && !id.valid()) || owner.scheduledCalls_ == 0) return;
    for (auto& c : calls_)
        if (!c.cancelled && c.target.Get() == &owner && (!op || c.op == id)) {
            c.cancelled = true;
            --owner.scheduledCalls_;
        }
}

bool World::HasScheduledCall(const Behaviour& owner, const std::string& op) const {
    const MessageId id = MessageId::Find(op);
    if (!id.valid() || owner.scheduledCalls_ == 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const ScheduledCall& c) {
        return !c.cancelled && c.target.Get() == &owner && c.op == id;
    });
}

void World::RunScheduledCalls() {
    // Calls scheduled by an operation lie beyond this count and wait for the next frame, even with
    // no delay.
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        Behaviour* b = calls_[i].target.Get();
        if (!b) {
            calls_[i].cancelled = true;
            continue;
        }
        if (!Reached(time_.time, calls_[i].due)) continue;
        if (calls_[i].interval >= 0) {
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with interval 0.5 and run at 1.02, the next is due at 1.5. A call runs at most once
            // a frame; an interval of 0 still moves on a little and runs every frame.
            calls_[i].due += std::max(calls_[i].interval, 1e-6f);
        } else {
            // Settled before the operation runs, so that it can schedule itself again and
            // HasScheduledCall no longer reports this one.
            calls_[i].cancelled = true;
            --b->scheduledCalls_;
        }
        // Resolved before the call, which may schedule more and move the list.
        const TypeInfo* type = b->typeInfo();
        const OpInfo* info = type ? type->FindNoArgumentOp(calls_[i].op) : nullptr;
        if (!info) {
            Debug::LogError(b->LogPrefix() + " has no operation '" + calls_[i].op.name() +
                            "' that takes no argument");
            continue;
        }
        RunOperation(*b, *info);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const ScheduledCall& c) { return c.cancelled; }),
                 calls_.end());
}

bool World::CallOperation(Component& component, const std::string& op, const Value& arg,
                          bool logMissing) {
    // Find does not intern, so an unknown name adds nothing to the table. The check is made here
    // as well as in the overload below because an invalid id could not give the name back for the
    // error text.
    const MessageId id = MessageId::Find(op);
    const TypeInfo* type = component.typeInfo();
    if (!id.valid() || !type || !type->FindOp(id)) {
        if (logMissing) Debug::LogError(component.LogPrefix() + " has no operation '" + op + "'");
        return false;
    }
    return CallOperation(component, id, arg, logMissing);
}

// Returns whether the operation was found. One that takes no argument is run without looking at
// arg.
bool World::CallOperation(Component& component, MessageId op, const Value& arg, bool logMissing) {
    const TypeInfo* type = component.typeInfo();
    const OpInfo* info = type ? type->FindOp(op) : nullptr;
    if (!info) {
        if (logMissing)
            Debug::LogError(component.LogPrefix() + " has no operation '" + op.name() + "'");
        return false;
    }
    if (info->arg == ArgKind::None) {
        RunOperation(component, *info);
        return true;
    }
    void* self = SelfOf(component, *info);
    Guard(&component, info->name.c_str(), [&] { info->call(self, component, arg); });
    return true;
}

// Like CallOperation, but an operation that exists only with an argument counts as missing.
bool World::CallNoArgumentOperation(Component& component, const std::string& op, bool logMissing) {
    const MessageId id = MessageId::Find(op);
    const TypeInfo* type = component.typeInfo();
    if (!id.valid() || !type || !type->FindNoArgumentOp(id)) {
        if (logMissing)
            Debug::LogError(component.LogPrefix() + " has no operation '" + op +
                            "' that takes no argument");
        return false;
    }
    return CallNoArgumentOperation(component, id, logMissing);
}

bool World::CallNoArgumentOperation(Component& component, MessageId op, bool logMissing) {
    const TypeInfo* type = component.typeInfo();
    const OpInfo* info = type ? type->FindNoArgumentOp(op) : nullptr;
    if (!info) {
        if (logMissing)
            Debug::LogError(component.LogPrefix() + " has no operation '" + op.name() +
                            "' that takes no argument");
        return false;
    }
    RunOperation(component, *info);
    return true;
}

// To be called from a catch block only: the bare throw raises the current exception again to learn
// its type, and with none in flight it would end the program.
void World::ReportException(Component* component, const char* what) {
    std::string message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    std::string where = component && component->alive()
                            ? component->TypeName() + " on '" + component->gameObject().Path() + "'"
                            : std::string("a destroyed behaviour");
    Debug::LogError(where + " (" + what + "): " + message);
}

// ---------------------------------------------------------------- services and dump

WorldSystem& World::AddService(std::type_index type, std::unique_ptr<WorldSystem> service) {
    // Step calls the services in the order in which they were added. Each is held by pointer, so
    // the returned reference stays valid when the list grows.
    services_.emplace_back(type, std::move(service));
    return *services_.back().second;
}

namespace {
nlohmann::json Vec(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

void World::Dump(nlohmann::json& out) const {
    out["scene"] = scenes_->GetActiveScene().name;
    out["frame"] = time_.frameCount;
    out["time"] = time_.time;
    out["timeScale"] = time_.timeScale;
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* go : AllObjects()) {
        nlohmann::json o;
        o["path"] = go->Path();
        if (!go->fileId().empty()) o["id"] = go->fileId();
        o["name"] = go->name;
        o["tag"] = go->tag.str();
        o["activeSelf"] = go->activeSelf();
        o["activeInHierarchy"] = go->activeInHierarchy();
        o["position"] = Vec(go->transform().position());
        o["rotation"] = Vec(go->transform().eulerAngles());
        o["localPosition"] = Vec(go->transform().localPosition());
        nlohmann::json comps = nlohmann::json::array();
        for (const auto& c : go->components()) comps.push_back(c->TypeName());
        o["components"] = std::move(comps);
        objects.push_back(std::move(o));
    }
    out["objects"] = std::move(objects);
    nlohmann::json prefs;
    // Created as empty objects, so the three keys are in the output even when no preference is
    // set.
    prefs["int"] = nlohmann::json::object();
    prefs["float"] = nlohmann::json::object();
    prefs["string"] = nlohmann::json::object();
    for (const auto& [k, v] : prefs_->ints()) prefs["int"][k] = v;
    for (const auto& [k, v] : prefs_->floats()) prefs["float"][k] = v;
    for (const auto& [k, v] : prefs_->strings()) prefs["string"][k] = v;
    out["prefs"] = std::move(prefs);
    for (const auto& module : Registry::Instance().modules())
        for (const auto& [name, write] : module->dumpSections)
            write(*this, name.empty() ? out : out[name]);
}

// Searches objects in creation order and each object's components in their own order, and returns
// the first match.
Component* World::FindFirstComponent(detail::ComponentMatch match, bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || !go->alive() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (match(c.get())) return c.get();
    }
    return nullptr;
}

// Appends to out and does not clear it first.
void World::FindAllComponents(detail::ComponentMatch match, bool includeInactive,
                              std::vector<Component*>& out) const {
    for (const auto& go : objects_) {
        if (!go || !go->alive() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (match(c.get())) out.push_back(c.get());
    }
}

}  // namespace sg
