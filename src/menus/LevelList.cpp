/*
 * Builds a column of level entries from a template and starts the level behind the entry chosen.
 * LevelList does its work once, in Start: it copies the template, hands each copy its level data
 * and number, then moves it into place. LevelEntry works from the LevelSelectItem on its own
 * object, so it needs no link back to the list.
 */
#include "menus/LevelList.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sg {

void LevelList::Start() {
    if (!entryTemplate) {
        Debug::LogWarning(LogPrefix() + ": entryTemplate is unset; no levels listed");
        return;
    }
    Transform* parent = container.Get();
    if (!parent) parent = &transform();
    for (size_t i = 0; i < levels.size(); ++i) {
        // Number and position both come from the index, so a level skipped below leaves its number
        // and its place empty instead of moving the later ones up.
        int number = static_cast<int>(i) + 1;
        GameObject* entry = Instantiate(*entryTemplate, parent);
        if (!entry) continue;
        entry->name = "Level" + std::to_string(number);
        auto* item = entry->GetComponent<LevelSelectItem>();
        if (!item) {
            Debug::LogWarning(LogPrefix() + ": entryTemplate has no LevelSelectItem; level " +
                              std::to_string(number) + " is not listed");
            // The copy already sits in the container, so it has to be removed or it would stay
            // there as a blank entry.
            Destroy(*entry);
            continue;
        }
        item->setLevelItem(levels[i], number);
        // Each entry one template height (and the gap) below the one before. An entry without
        // its own rectangle, or stretched to its parent's height, has no height to step by.
        if (auto* rect = entry->GetComponent<RectTransform>();
            rect && rect->anchorMin.y == rect->anchorMax.y) {
            // With a template 80 high and a spacing of 10 the step is 90: the first entry stays
            // put, the third moves down by 180. A spacing that is not finite counts as 0.
            float step = rect->sizeDelta.y + (std::isfinite(spacing) ? spacing : 0);
            // If the height itself is not finite the entry keeps the template's place, since such
            // a value would spoil its position.
            if (std::isfinite(step)) rect->anchoredPosition.y -= step * static_cast<float>(i);
        }
    }
}

void LevelList::Describe(Registry& r) {
    r.Component<LevelList>("LevelList")
        .Base<Behaviour>()
        .Doc(
            "The level list: when it starts, makes one entry from entryTemplate per level "
            "(named Level1, Level2, ...) and fills its LevelSelectItem through setLevelItem, "
            "numbered from 1 in list order. The first entry keeps the template's place, each "
            "next one sits the template's height and spacing below it.")
        .Field("levels", &LevelList::levels, "the levels in list order")
        .Field("entryTemplate", &LevelList::entryTemplate,
               "template of an entry: a LevelSelectItem with its texts, lock and a LevelEntry")
        .Field("container", &LevelList::container, "parent of the entries; unset: this object")
        .Field("spacing", &LevelList::spacing, "gap between two entries of the column");
}

// The lock is tested here, before loadThisLevel is reached, and a locked entry only leaves a line
// in the transcript.
void LevelEntry::Choose() {
    auto* item = GetComponent<LevelSelectItem>();
    if (!item) {
        Debug::LogWarning(LogPrefix() + ": no LevelSelectItem on this object");
        return;
    }
    // Both texts are optional and serve only the transcript: without levelCount the number reads
    // "?", and without levelName the name is levelToLoad, as in "Level 3 (Cave) starts Cave".
    std::string number = item->levelCount ? item->levelCount->text : std::string("?");
    std::string name = item->levelName ? item->levelName->text : item->levelToLoad;
    if (item->isLocked) {
        AddTranscriptLine("menu", "Level " + number + " (" + name + ") is locked");
        return;
    }
    AddTranscriptLine("menu", "Level " + number + " (" + name + ") starts " + item->levelToLoad);
    item->loadThisLevel();
}

void LevelEntry::Describe(Registry& r) {
    r.Component<LevelEntry>("LevelEntry")
        .Base<Behaviour>()
        .Doc(
            "A level entry's button: Choose starts the LevelSelectItem on this object "
            "(loadThisLevel), or, when it is locked, only says so.")
        .Op("Choose", &LevelEntry::Choose);
}

}  // namespace sg
