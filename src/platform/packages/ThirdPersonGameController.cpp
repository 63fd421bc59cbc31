/*
 * Keeps one game controller and its player going across scene loads and replaces the player after
 * a death. Awake removes controllers stamped with an earlier scene load, and Start finds the
 * player if none was assigned. On death OnCharacterDead records the body, then either calls the
 * hook or starts RespawnRoutine, which waits and calls Spawn. Spawn creates the new player before
 * it touches the old body, which is found through deadPlayer.
 */
#include "platform/packages/ThirdPersonGameController.h"

#include <algorithm>
#include <utility>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/ThirdPersonHUD.h"
#include "platform/rendering/Renderer.h"

namespace sg {

ThirdPersonGameController* ThirdPersonGameController::Find() {
    return FindObjectOfType<ThirdPersonGameController>();
}

// A function-local static is built on first use, so the list exists by the time the first
// constructor adds to it.
std::vector<ThirdPersonGameController*>& ThirdPersonGameController::Instances() {
    static std::vector<ThirdPersonGameController*> instances;
    return instances;
}

ThirdPersonGameController::ThirdPersonGameController() { Instances().push_back(this); }

ThirdPersonGameController::~ThirdPersonGameController() {
    auto& all = Instances();
    // The search must succeed, since erasing end() is undefined; the constructor guarantees it by
    // adding each instance once.
    all.erase(std::find(all.begin(), all.end(), this));
}

void ThirdPersonGameController::Keep(GameObject& object) { DontDestroyOnLoad(object); }

void ThirdPersonGameController::Awake() {
    // One controller at a time: a scene that brings its own replaces one kept from an earlier
    // scene, together with that one's player. Teleporters remove both before they change scenes;
    // other changes (back to the menu, loading a save) do not.
    World& world = World::Current();
    sceneLoad_ = world.scenes().loadCount();
    // The controllers of this world's living objects, in the order a search of the scene lists
    // them (object creation, then component order).
    std::vector<ThirdPersonGameController*> found;
    // The list also covers other worlds and objects no longer alive, so these are filtered out.
    // The result is a separate vector because the destructors run below erase from Instances.
    for (ThirdPersonGameController* c : Instances()) {
        GameObject* go = c->gameObject_;
        if (c->alive() && go && go->alive() && &go->world() == &world) found.push_back(c);
    }
    // Sort key: the object's creation index, then the component's position on it. Instances is in
    // construction order, which need not match.
    auto order = [](const ThirdPersonGameController* c) {
        const auto& list = c->gameObject_->components();
        auto at =
            std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        return std::pair(c->gameObject_->creationIndex(), size_t(at - list.begin()));
    };
    std::sort(found.begin(), found.end(),
              [&](const auto* a, const auto* b) { return order(a) < order(b); });
    for (ThirdPersonGameController* old : found) {
        // Only controllers with a lower stamp go: if this one has 3, one with 2 is removed and
        // another with 3 stays.
        if (old == this || old->sceneLoad_ >= sceneLoad_) continue;
        // The player goes first, because its reference is read through the old controller, which
        // the next line destroys.
        if (GameObject* player = old->currentPlayer.Get()) DestroyImmediate(player);
        DestroyImmediate(&old->gameObject());
    }
    if (dontDestroyOnLoad) Keep(gameObject());
}

void ThirdPersonGameController::Start() {
    // An assigned player takes precedence over the tag search.
    if (!currentPlayer) currentPlayer = GameObject::FindWithTag("Player");
    if (dontDestroyOnLoad && currentPlayer) Keep(*currentPlayer);
}

void ThirdPersonGameController::OnCharacterDead(GameObject& player) {
    // Recorded ahead of every branch, so the death hook can read it and a later Spawn can find the
    // body.
    deadPlayer = &player;
    if (!playerPrefab) {
        OnDeathWithoutTemplate();
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        Debug::LogWarning("ThirdPersonGameController on '" + gameObject().Path() +
                          "' is inactive; the player is not respawned");
        return;
    }
    StartCoroutine(RespawnRoutine());
}

Routine ThirdPersonGameController::RespawnRoutine() {
    if (displayInfoInFadeText)
        if (ThirdPersonHUD* hud = ThirdPersonHUD::instance())
            hud->ShowText("Respawning...", respawnTimer);
    // The body stays as it is during the wait and is dealt with in Spawn.
    co_await Seconds(respawnTimer);
    Spawn();
}

void ThirdPersonGameController::Spawn() {
    // Without a template there is nothing to spawn (the game's own death handling runs instead).
    if (!playerPrefab) return;
    const Transform& at = spawnPoint ? *spawnPoint : transform();
    GameObject* fresh = Instantiate(*playerPrefab, at.position(), at.rotation());
    // Returning here leaves currentPlayer and the dead body untouched.
    if (!fresh) {
        Debug::LogWarning("ThirdPersonGameController on '" + gameObject().Path() +
                          "': the player template could not be spawned");
        return;
    }
    // The body may have been destroyed during the wait, in which case Get gives null and there is
    // nothing to clear up.
    if (GameObject* body = deadPlayer.Get(); body && body != fresh) {
        if (destroyBodyAfterDead)
            Destroy(*body);
        else
            StripComponents(*body);
    }
    // Must follow the body's handling only in effect, not in order: deadPlayer still names the old
    // body, while currentPlayer moves on to the new one.
    currentPlayer = fresh;
    if (dontDestroyOnLoad) Keep(*fresh);
}

void ThirdPersonGameController::StripComponents(GameObject& body) {
    // Works in two phases: collect first, then switch off and destroy. Disabling runs OnDisable,
    // which may change component lists, so nothing is removed while they are being walked, and Ref
    // is used to notice components that have gone meanwhile.
    std::vector<Ref<Component>> doomed;
    auto collect = [&](auto& self, GameObject& go) -> void {
        // A stripped body is no player any more: lookups by tag must find the living one.
        if (go.CompareTag("Player")) go.tag = "Untagged";
        const auto& components = go.components();
        // Starts at 1 to leave out the first component, the transform, which the body needs to
        // stay in place.
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            // This controller may sit on the body or below it; removing it would end respawning.
            if (c == this || dynamic_cast<Renderer*>(c) || dynamic_cast<Animator*>(c) ||
                dynamic_cast<Animation*>(c))
                continue;
            doomed.emplace_back(c);
        }
        // A lambda cannot name itself, so it is passed in as self to recurse through the children.
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    collect(collect, body);
    for (Ref<Component>& ref : doomed) {
        Component* c = ref.Get();
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(false);
        // Checked again because the OnDisable just run may have destroyed the component.
        if (ref) Destroy(ref.Get());
    }
}

void ThirdPersonGameController::Describe(Registry& r) {
    r.Component<ThirdPersonGameController>("ThirdPersonGameController")
        .Base<Behaviour>()
        .Doc(
            "Game controller of the player package: the current player, respawning, the dead body.")
        .Field("currentPlayer", &ThirdPersonGameController::currentPlayer,
               "the player; unset: the object tagged \"Player\" at start")
        .Field("playerPrefab", &ThirdPersonGameController::playerPrefab,
               "template of a respawned player; unset: no respawn, the death hook runs")
        .Field("spawnPoint", &ThirdPersonGameController::spawnPoint,
               "where a respawned player appears; unset: here")
        .Field("respawnTimer", &ThirdPersonGameController::respawnTimer,
               "seconds from death to respawn (4)")
        .Field("destroyBodyAfterDead", &ThirdPersonGameController::destroyBodyAfterDead,
               "remove the dead body at respawn instead of stripping it (false)")
        .Field("displayInfoInFadeText", &ThirdPersonGameController::displayInfoInFadeText,
               "information texts on the head-up display (true)")
        .Field("dontDestroyOnLoad", &ThirdPersonGameController::dontDestroyOnLoad,
               "keep this object and the player across scene loads (true)")
        .Field("deadPlayer", &ThirdPersonGameController::deadPlayer,
               "state: the last player that died")
        .Names(FieldRole::State)
        .Op("Spawn", &ThirdPersonGameController::Spawn)
        .Op("RespawnRoutine", &ThirdPersonGameController::RespawnRoutine);
}

}  // namespace sg
