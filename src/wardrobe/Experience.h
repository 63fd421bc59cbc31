#pragma once
// The currencies: Experience shows `Experience` and overwrites it with a counter of its own;
// AddExperience adds to it; BuySomething charges `Money`. All arithmetic on the stored values
// wraps in 32 bits.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Text;

class Experience : public Behaviour {
public:
    std::string prefs = "Experience";
    Ref<Text> exps;

    void Start() override;
    void AddExp();

    static void Describe(Registry& r);

private:
    int exp = 0;  // starts again with every scene load
};

class AddExperience : public Behaviour {
public:
    std::string prefs = "Experience";
    int addexp = 1;

    void Start() override;
    void AddExp();

    static void Describe(Registry& r);
};

class BuySomething : public Behaviour {
public:
    std::string prefs = "Money";
    int addexp = 1;  // the price

    void Start() override;
    void AddExp();

    static void Describe(Registry& r);
};

}  // namespace sg
