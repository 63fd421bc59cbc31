#pragma once
// Gates that pick, when the scene starts, which variant of a room, character or prop is active
// from an integer key (the day, by default). Each reads its key once; a later change of the key
// shows at the next opening of the scene. Unset objects are skipped.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace sg {

class SetEpisode : public Behaviour {
public:
    int hari0 = 0;
    Ref<GameObject> day0;
    int hari1 = 1;
    Ref<GameObject> day1;
    int hari2 = 2;
    Ref<GameObject> day2;
    int hari3 = 3;
    Ref<GameObject> day3;
    int hari4 = 4;
    Ref<GameObject> day4;
    std::string prefs = "Day";

    void Start() override;

    static void Describe(Registry& r);

private:
    void ShowOnly(int index);
};

class SetLevel : public Behaviour {
public:
    Ref<GameObject> level0;
    Ref<GameObject> level1;
    Ref<GameObject> level2;
    Ref<GameObject> level3;
    std::string prefs = "Level";

    void Start() override;

    static void Describe(Registry& r);
};

class SetMenu : public Behaviour {
public:
    Ref<GameObject> level0;
    Ref<GameObject> level1;
    std::string prefs = "Chapter1";

    void Start() override;

    static void Describe(Registry& r);
};

class SetStory : public Behaviour {
public:
    Ref<GameObject> level0;
    Ref<GameObject> level1;
    std::string prefs = "Day";
    int hari = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class SetActiveDay : public Behaviour {
public:
    Ref<GameObject> hariini;
    Ref<GameObject> biasanya;
    std::string prefs = "Day";
    int hari = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class ActivateObjectsBasedOnPrefs : public Behaviour {
public:
    std::vector<Ref<GameObject>> objectsToControl;
    std::string dayPrefKey = "Day";
    Ref<GameObject> defaultnya;

    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg
