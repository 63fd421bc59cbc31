#pragma once
// Switches driven by one integer key, and the writers of a fixed value. Unset objects are
// skipped. SetActivePintu and SetPlayer follow their key every frame; the rest act once.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class SetActivePref : public Behaviour {
public:
    Ref<GameObject> hilang;
    std::string prefs = "Ghost";
    int cinta = 0;

    void Start() override;

    static void Describe(Registry& r);
};

// The same test as SetActivePref (shown while the value is at most cinta), on the diary key.
class SetNotActivePref : public SetActivePref {
public:
    SetNotActivePref() { prefs = "Diary"; }

    static void Describe(Registry& r);
};

class SetActivePintu : public Behaviour {
public:
    Ref<GameObject> muncul;
    Ref<GameObject> hilang;
    std::string prefs = "Outfit";
    int cinta = 1;

    void Update() override;

    static void Describe(Registry& r);
};

class SetPlayer : public Behaviour {
public:
    Ref<GameObject> level0;
    Ref<GameObject> level1;
    std::string prefs = "Player";

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    void Apply();
};

class SetPref : public Behaviour {
public:
    std::string prefs = "Dress";
    int setTo = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class SetPrefButton : public Behaviour {
public:
    std::string prefs = "Outfit";
    int setTo = 1;

    void SetPref();

    static void Describe(Registry& r);
};

}  // namespace sg
