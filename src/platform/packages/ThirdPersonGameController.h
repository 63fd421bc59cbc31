#pragma once
// The player package's game controller: knows the current player, keeps itself (and the player)
// across scene loads, and reacts to the player's death: with a player template it respawns a new
// player after `respawnTimer` seconds, without one it calls OnDeathWithoutTemplate, the hook the
// game's own controller fills in.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sg {

class GameObject;
class Registry;
class Template;
class Transform;

class ThirdPersonGameController : public Behaviour {
public:
    ThirdPersonGameController();
    ~ThirdPersonGameController() override;
    ThirdPersonGameController(const ThirdPersonGameController&) = delete;
    ThirdPersonGameController& operator=(const ThirdPersonGameController&) = delete;

    Ref<GameObject> currentPlayer;           // unset: the object tagged "Player" at Start
    std::shared_ptr<Template> playerPrefab;  // template of a respawned player; unset: no respawn
    Ref<Transform> spawnPoint;               // where a new player appears; unset: this object
    float respawnTimer = 4;                  // seconds from death to respawn
    bool destroyBodyAfterDead = false;  // remove the dead body at respawn (else it is stripped)
    bool displayInfoInFadeText = true;  // information texts on the head-up display
    bool dontDestroyOnLoad = true;      // keep this controller and its player across scene loads
    Ref<GameObject> deadPlayer;         // the last player that died

    // The game controller of the loaded scenes (the first active one), or nullptr.
    static ThirdPersonGameController* Find();

    // Records `player` as dead; respawns with a template, else calls OnDeathWithoutTemplate.
    virtual void OnCharacterDead(GameObject& player);
    virtual void OnDeathWithoutTemplate() {}
    // Waits `respawnTimer` seconds of scaled time, then Spawn.
    Routine RespawnRoutine();
    // A new player from the template at the spawn point; the dead body is stripped or removed.
    void Spawn();
    // Leaves a body that only shows: every component but the transform, the renderers and the
    // animation components goes (switched off now, removed at the end of the frame), on the object
    // and all below it.
    void StripComponents(GameObject& body);

    void Awake() override;
    void Start() override;

    static void Describe(Registry& r);

private:
    void Keep(GameObject& object);

    int sceneLoad_ = 0;  // which scene load brought it (see Awake)
    // Every controller that exists (in any world): Awake looks for older ones here instead of
    // searching every component of the scene.
    static std::vector<ThirdPersonGameController*>& Instances();
};

}  // namespace sg
