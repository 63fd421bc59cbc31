#pragma once
// The world: every live object, the frame loop, time, input, chance, the preference store, the
// scenes and the engine services. One world is current at a time; the static facades (Time,
// Input, Random, PlayerPrefs, SceneManager, Application) read it.
//
// A frame runs, in this order:
//   input; the starts of new behaviours; fixed steps (FixedUpdate, physics, contacts) while
//   scaled time has accumulated 0.02 s each; starts of behaviours created during them; Update;
//   resumed timed sequences and due scheduled calls; LateUpdate; render hooks; GUI; then
//   end-of-frame destruction and a pending scene change.
// Start also runs before the fixed steps so that no FixedUpdate precedes a behaviour's Start.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Facades.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transcript.h"
#include "platform/core/WorldSystem.h"

namespace sg {

class PrefsStore;
class SceneManagerState;
class Template;
struct Content;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        if (!current_) NoCurrentWorld();
        return *current_;
    }
    static World* CurrentOrNull() { return current_; }

    // ---- objects ----
    // Created active at the root (or under `parent`) and woken at once.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Created but not woken: the scene builder fills it, then calls Wake on the roots.
    GameObject& CreateUnwoken(std::string name, Transform* parent);
    void Wake(GameObject& root);

    GameObject* Instantiate(const Template& source, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // Destruction of a game object (with its children) or a component: at the end of the
    // frame, or after `delay` seconds of scaled time.
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject& object);

    // The most objects that may live at once: a scene or a spawn past it fails with an error, so
    // no content can grow the world without bound.
    size_t maxObjects = 1'000'000;
    size_t liveObjectCount() const { return liveObjects_; }
    // Monotonic counts of objects made and components added: with the live count, a reader that
    // keeps lists of objects (the window's) sees that the world gained or lost some without
    // walking it.
    uint64_t objectsCreated() const { return objectsCreated_; }
    uint64_t componentsAdded() const { return componentsAdded_; }
    bool AtObjectLimit() const { return liveObjects_ >= maxObjects; }
    // True the first time in a frame that a copy or spawn is refused at the limit: a spawner that
    // keeps trying is reported once a frame, not once a try.
    bool ReportObjectLimit() {
        if (limitReportedFrame_ == time_.frameCount) return false;
        limitReportedFrame_ = time_.frameCount;
        return true;
    }
    // Behaviours created while the start phase runs start in the same phase up to this many;
    // the rest start in the next frame, so a start that spawns what starts still lets the frame
    // end.
    size_t startBudget = 10'000;
    // The behaviour whose callback runs now (null between callbacks).
    Component* currentCallback() const { return currentCallback_; }

    // Every object (in creation order), including inactive ones.
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Component* FindFirstComponent(detail::ComponentMatch match, bool includeInactive) const;
    void FindAllComponents(detail::ComponentMatch match, bool includeInactive,
                           std::vector<Component*>& out) const;
    GameObject* FindByPath(const std::string& path, bool includeInactive = false) const;
    // Active objects with the tag, in creation order (no copy of the object list).
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;

    // ---- the loop ----
    void Step(float unscaledDelta);
    // Runs at the start of every frame, after time has advanced and before input is read (the
    // play script feeds input and calls operations here).
    void SetFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputState& input() { return input_; }
    RandomGenerator& random() { return random_; }
    PrefsStore& prefs() { return *prefs_; }
    void SetPrefs(PrefsStore* prefs);  // not owned; default is an in-memory store
    Transcript& transcript() { return transcript_; }
    SceneManagerState& scenes() { return *scenes_; }

    // ---- engine services ----
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    // ---- application ----
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    Vector2 screenSize{1920, 1080};

    // ---- calling into behaviours ----
    // Runs `fn` as a callback of `component`: an exception is logged naming the object, the
    // behaviour and what was being called, and the frame goes on.
    template <class F>
    void Guard(Component* component, const char* what, F&& fn);
    void ReportException(Component* component, const char* what);
    // Calls the registered operation by name; false when the component has none of that name.
    bool CallOperation(Component& component, const std::string& op, const struct Value& arg,
                       bool logMissing);
    // Named messages and scheduled calls: only an operation that takes no argument runs.
    bool CallNoArgumentOperation(Component& component, const std::string& op, bool logMissing);
    // The same by id (resolve the name once, where it is known: at load or when scheduled).
    bool CallOperation(Component& component, MessageId op, const struct Value& arg,
                       bool logMissing);
    bool CallNoArgumentOperation(Component& component, MessageId op, bool logMissing);
    // Runs the operation `info` of `component` (found by one of the lookups above) as a callback.
    void RunOperation(Component& component, const OpInfo& info) {
        Guard(&component, info.name.c_str(), [&] { info.Invoke(component); });
    }

    // Timed sequences and scheduled calls (Behaviour forwards here).
    Coroutine StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Coroutine routine);
    void StopRoutines(Behaviour& owner);
    void ScheduleCall(Behaviour& owner, const std::string& op, float delay, float interval);
    void ScheduleCall(Behaviour& owner, MessageId op, float delay, float interval);
    void CancelCalls(Behaviour& owner, const std::string* op);
    bool HasScheduledCall(const Behaviour& owner, const std::string& op) const;
    // A timed wait (Seconds, RealSeconds); next-frame waits go straight onto the queue's list.
    void Suspend(RoutineTask* task, Routine::Handle leaf, WaitKind kind, double seconds);

    // ---- the state dump ----
    void Dump(nlohmann::json& out) const;
    // Modules add their sections through Registry::Module(...).DumpSection.

    // Used by GameObject.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);
    void Attach(GameObject& object, Component& component);
    void OnTagChanged(GameObject& object, const std::string& oldTag);
    // Unloads every object that is not kept across loads (scene change).
    void DestroySceneObjects();
    void NotifySceneLoaded();

private:
    static void* SelfOf(Component& component, const OpInfo& info) {
        return info.owner && info.owner->castComponent ? info.owner->castComponent(&component)
                                                       : &component;
    }
    template <int Hook>
    void RunHook();
    void RunStarts();
    void RunRoutines();
    void RunScheduledCalls();
    void RunEndOfFrame();
    void ResumeTask(RoutineTask* task);
    void ResumeQueued(RoutineTask* task);      // a due timed wait taken off the resume phase's list
    void ResumeListed(Routine::Handle frame);  // an entry of this frame's next-frame list
    void Settle(RoutineTask* task);            // after a resume: tears down what ended or stopped
    bool IsRunning(const RoutineTask* task) const;  // its resume has not returned yet
    void RequestStop(RoutineTask* task);            // stopped while running: ended when it yields
    void EndTask(RoutineTask* task);
    RoutineTask* AllocTask();
    void FreeTask(RoutineTask* task);
    void RemoveFromHooks(Behaviour& b);
    void AddToHooks(Behaviour& b);
    void CompactHooks();
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component, bool destroyCallbacks);
    WorldSystem& AddService(std::type_index type, std::unique_ptr<WorldSystem> service);

    [[noreturn]] static void NoCurrentWorld();
    static World* current_;

    TimeState time_;
    InputState input_;
    RandomGenerator random_;
    Transcript transcript_;
    std::unique_ptr<PrefsStore> ownPrefs_;
    PrefsStore* prefs_ = nullptr;
    std::unique_ptr<SceneManagerState> scenes_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    std::function<void()> frameStartHook_;
    bool paused_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after teardown
    // Live objects by tag, each list in creation order. "Untagged" is not indexed: it is the
    // tag of nearly everything, and finding by it scans the object list as before.
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
    void Unindex(GameObject& object, const std::string& tag);
    size_t liveObjects_ = 0;
    uint64_t objectsCreated_ = 0;
    uint64_t componentsAdded_ = 0;
    long long limitReportedFrame_ = -1;
    std::vector<std::vector<Behaviour*>> hooks_[kHookListCount];  // [hook][type index]
    bool hooksDirty_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    size_t startsThisFrame_ = 0;   // of behaviours created during this frame's start phases
    bool firstStartBatch_ = true;  // what was queued before the frame starts in full

    std::deque<RoutineTask> taskPool_;
    RoutineTask* freeTasks_ = nullptr;
    RoutineQueue routineQueue_{this};
    // Timed waits by due time (then order): [0] scaled, [1] unscaled.
    std::vector<RoutineTask*> timedHeaps_[2];
    std::vector<RoutineTask*> dueTimed_;  // this frame's due timed waits, in order
    std::vector<RoutineTask*> notYet_;    // reached in time but begun this frame
    void HeapPush(std::vector<RoutineTask*>& heap, RoutineTask* t);
    RoutineTask* HeapPop(std::vector<RoutineTask*>& heap);
    void HeapRemove(RoutineTask* t);
    void HeapUp(std::vector<RoutineTask*>& heap, size_t i);
    void HeapDown(std::vector<RoutineTask*>& heap, size_t i);
    void CollectDue(std::vector<RoutineTask*>& heap, double now);
    friend class GameObject;  // a message's inline path keeps currentCallback_ as Guard does
    Component* currentCallback_ = nullptr;

    struct ScheduledCall {
        Ref<Behaviour> target;
        MessageId op;
        double due;
        float interval;  // < 0: once
        bool cancelled = false;
    };
    std::vector<ScheduledCall> calls_;

    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> services_;
    // Destroyed objects and components, freed at the end of the frame: a callback on the stack
    // may still be running inside one of them.
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    World* previous_ = nullptr;
};

template <class F>
void World::Guard(Component* component, const char* what, F&& fn) {
    Component* outer = currentCallback_;
    currentCallback_ = component;
    try {
        fn();
    } catch (...) {
        ReportException(component, what);
    }
    currentCallback_ = outer;
}

template <class S>
S& World::Service() {
    if (S* s = FindService<S>()) return *s;
    return static_cast<S&>(AddService(typeid(S), std::make_unique<S>(*this)));
}

template <class S>
S* World::FindService() const {
    for (const auto& [type, service] : services_)
        if (type == typeid(S)) return static_cast<S*>(service.get());
    return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    return static_cast<T*>(FindFirstComponent(
        [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<Component*> found;
    FindAllComponents([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
                      found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

}  // namespace sg
