#pragma once
// The rule of the kit's single-instance services (inventory, prompts, door audio): the first one
// created stays and survives scene loads; a later one removes its own object. `instance` is a
// handle, so it reads empty once its object is gone.
#include "platform/core/Behaviour.h"

namespace sg {

// Makes `self` the instance, or removes its object when another one lives; true when it stays.
template <class T>
bool ClaimSingleInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

// The live instance; throws the platform's unset-reference error (naming `field`) when none.
template <class T>
T& LiveInstance(const Ref<T>& instance, const char* field) {
    if (T* live = instance.Get()) return *live;
    throw UnsetReferenceError(field);
}

}  // namespace sg
