#pragma once
// What every dresser shares: the key it follows (`prefs`) and its slot objects, named as the
// scene sets them, so the dump can say which one is shown.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace sg {

class Dresser : public Behaviour {
public:
    std::string prefs;

    using Slot = std::pair<const char*, const Ref<GameObject>*>;
    // The slot fields in declaration order.
    virtual std::vector<Slot> Slots() const = 0;

protected:
    explicit Dresser(std::string key) : prefs(std::move(key)) {}
    // Hides every slot but `shown`, in declaration order, then shows `shown`. An unset slot
    // throws at its turn (the platform reports it) and the rest does not run.
    static void ShowOnly(std::initializer_list<Ref<GameObject>*> slots, Ref<GameObject>& shown);
};

}  // namespace sg
