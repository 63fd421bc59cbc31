/*
 * Runs the Describe function of one UI type after another, then sets up the "ui" module with a
 * reset callback and a callback that fills the state dump. The reset puts GUI::color, which is
 * shared static state, back to white.
 */
#include "platform/ui/RegisterUI.h"

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace sg {

void RegisterUI(Registry& r) {
    Font::Describe(r);
    Sprite::Describe(r);
    GUIStyle::Describe(r);
    Canvas::Describe(r);
    RectTransform::Describe(r);
    Graphic::Describe(r);
    Text::Describe(r);
    RichText::Describe(r);
    Image::Describe(r);
    Slider::Describe(r);
    CanvasGroup::Describe(r);
    Button::Describe(r);

    // A world without UI activity has no UISystem; its dump still lists the UI sections.
    r.Module("ui")
        .OnReset([] { GUI::color = Color::white; })
        .DumpSections([](const World& world, nlohmann::json& out) {
            // Dump returns void, so this line both writes and leaves: the service fills both
            // sections itself. The two lines after it run just for a world without the service.
            if (const UISystem* ui = world.FindService<UISystem>()) return ui->Dump(out);
            UISystem::DumpComponents(world, out);
            out["labels"] = nlohmann::json::array();
        });
}

}  // namespace sg
