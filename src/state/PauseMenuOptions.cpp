/*
 * Fills the pause menu's title and description from a fixed table and shows the options panel for
 * rows whose flag is set. Init puts the menu in its first state, then each hover looks the item up
 * by its exact, case-sensitive name. Both write through the same three references, which must be
 * set before either runs.
 */
#include "state/PauseMenuOptions.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {

struct HoverItem {
    const char* name;
    const char* info;
    bool showsOptions;
};

constexpr HoverItem kItems[] = {
    {"Resume", "Resumes the Game.", false},
    {"Options", "Change graphics Options.", true},
    {"Main Menu", "Go back to Main Menu.", false},
    {"Load Game", "Load previously Saved Game.", false},
};

}  // namespace

// Repeats the table's "Resume" row by hand, so a new wording has to go into both places.
void PauseMenuOptions::Init() {
    SelectedItemText->text = "Resume";
    SelectedItemInfoText->text = "Resumes the Game.";
    OptionsContainer->SetActive(false);
}

void PauseMenuOptions::OnHoverTextChange(std::string itemName) {
    SelectedItemText->text = itemName;
    for (const HoverItem& item : kItems) {
        // A name without a row, say "Quit", still becomes the title but leaves the previous item's
        // description and panel state.
        if (itemName != item.name) continue;
        SelectedItemInfoText->text = item.info;
        OptionsContainer->SetActive(item.showsOptions);
        return;
    }
}

void PauseMenuOptions::Describe(Registry& r) {
    r.Component<PauseMenuOptions>("PauseMenuOptions")
        .Base<Behaviour>()
        .Doc("Pause-menu texts: Init on opening, OnHoverTextChange(item) while hovering.")
        .Field("SelectedItemText", &PauseMenuOptions::SelectedItemText, "Text of the item's title")
        .Field("SelectedItemInfoText", &PauseMenuOptions::SelectedItemInfoText,
               "Text of the item's description")
        .Field("OptionsContainer", &PauseMenuOptions::OptionsContainer,
               "options panel, shown on \"Options\"")
        .Op("Init", &PauseMenuOptions::Init)
        .Op("OnHoverTextChange", &PauseMenuOptions::OnHoverTextChange);
}

}  // namespace sg
