#pragma once
// The other ads behaviours: a fixed reward after a rewarded video (Rewarded), an interstitial
// when an object starts (Intersitial), and the no-network notice (InternetConnectionDetector).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Rewarded : public Behaviour {
public:
    Ref<GameObject> Exp, Dress;
    // Named keys that nothing reads or writes.
    std::string kostum1 = "Outfit2";
    std::string kostum2 = "Outfit3";

    void Reward();

    static void Describe(Registry& r);

private:
    void CompleteMethod(bool completed);
};

class Intersitial : public Behaviour {
public:
    void Start() override;

    static void Describe(Registry& r);
};

class InternetConnectionDetector : public Behaviour {
public:
    Ref<GameObject> takadainternet;

    void Update() override;

    static void Describe(Registry& r);

private:
    void CheckInternetConnection();
};

}  // namespace sg
