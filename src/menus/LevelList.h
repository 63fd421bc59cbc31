#pragma once
// The level list: one LevelSelectItem entry per configured level, made from a template and
// numbered from 1 in list order, stacked downwards in a column from the template's place;
// LevelEntry is the entry's button, which starts an unlocked level and says that a locked one
// is locked.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "state/LevelSelectItem.h"

namespace sg {

class Registry;
class Template;
class Transform;

class LevelList : public Behaviour {
public:
    std::vector<LevelItemsConfiguration> levels;
    AssetRef<Template> entryTemplate;  // an object with a LevelSelectItem (and a LevelEntry)
    Ref<Transform> container;          // parent of the entries; unset: this object
    float spacing = 0;                 // gap between entries, canvas units

    void Start() override;

    static void Describe(Registry& r);
};

class LevelEntry : public Behaviour {
public:
    void Choose();

    static void Describe(Registry& r);
};

}  // namespace sg
