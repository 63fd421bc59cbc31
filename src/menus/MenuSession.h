#pragma once
// What the menus' choices do in the scenes that follow: kept across loads (one instance; later
// copies remove themselves), it looks once at every newly opened scene. After a slot was loaded
// it puts the object tagged Player at the saved position in the slot's scene and forgets the
// slot; with the HUD switched off it hides the object named hudName.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class MenuSession : public Behaviour {
public:
    std::string hudName = "Hud";  // the head-up display object of the play scenes
    std::string loader = "LoadingScreen";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static MenuSession* instance;

    static void Describe(Registry& r);

private:
    void SceneOpened(const std::string& scene);
    bool duplicate_ = false;
    std::string lastScene_;
};

}  // namespace sg
