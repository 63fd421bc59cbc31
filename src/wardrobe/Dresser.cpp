/*
 * Hides and shows slot objects, telling `shown` apart by address, so pass the field itself, not a
 * copy.
 */
#include "wardrobe/Dresser.h"

namespace sg {

void Dresser::ShowOnly(std::initializer_list<Ref<GameObject>*> slots, Ref<GameObject>& shown) {
    for (Ref<GameObject>* slot : slots)
        if (slot != &shown) (*slot)->SetActive(false);
    shown->SetActive(true);
}

}  // namespace sg
