/*
 * Puts a graphic under the UISystem's watch while it is enabled, and tells that system when one of
 * the graphic's tracked fields is written.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"

namespace sg {

// Fields call this on each write, even before the graphic is enabled; ui_ is null then and the
// write goes unreported.
void detail::MarkGraphicChanged(Graphic* owner) {
    if (owner && owner->ui_) owner->ui_->MarkChanged(*owner);  // it ignores one not watched
}

// Uses the graphic's own world, not the current one, so that OnDisable looks for the same system.
void Graphic::OnEnable() { gameObject().world().Service<UISystem>().Watch(*this); }

void Graphic::OnDisable() {
    // Find, not create: the world may be tearing down.
    if (UISystem* ui = gameObject().world().FindService<UISystem>()) ui->Unwatch(*this);
}

void Graphic::Describe(Registry& r) {
    r.Component<Graphic>("Graphic")
        .Base<Behaviour>()
        .Doc("Base of Text, RichText and Image; not placed on its own.")
        .Field("color", &Graphic::color, "Tint as [r, g, b, a]")
        .Field("reportChanges", &Graphic::reportChanges,
               "Whether text changes appear in the transcript (default true; off for typed-out "
               "texts)");
}

}  // namespace sg
