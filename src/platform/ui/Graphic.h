#pragma once
// Base of the UI components that draw something (texts and images). While active and enabled a
// graphic is watched by the UISystem, which notes its text in the transcript when it changes.
// Subclasses that override OnEnable or OnDisable call the base first.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/GraphicValue.h"

namespace sg {

class Registry;
class UISystem;

class Graphic : public Behaviour {
public:
    Color color = Color::white;  // tint of the glyphs or the sprite
    // Whether changes of its text go into the transcript. Texts that are typed out character by
    // character (dialogue) switch it off and report whole lines themselves.
    bool reportChanges = true;

    // The text this graphic shows, or null when it shows none.
    virtual const std::string* shownText() const { return nullptr; }
    // Brings authored values back into range; the UISystem calls it on a watched graphic after
    // one of its GraphicString or GraphicFloat fields was written, and when it is first watched.
    virtual void ClampValues() {}

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Registry& r);

protected:
    Graphic() = default;  // only its subclasses are placed in scenes

private:
    friend class UISystem;
    friend void detail::MarkGraphicChanged(Graphic* owner);
    std::string reported_;    // the text last seen on screen
    int watchSlot_ = -1;      // its place in the UISystem's watch list, -1 when not watched
    UISystem* ui_ = nullptr;  // the system watching it
    bool changed_ = false;    // on the system's list of graphics to check
};

}  // namespace sg
