#pragma once
// The door kit's prompt display, one for the whole game: the name of the item under the
// crosshair, the crosshair tint, a door's short prompt ("Locked", "Blocked by Planks") that fades
// in, holds and fades out, and one inventory slot per held key. The first one created stays and
// survives scene loads; a later one discards its own object.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace sg {

class CanvasGroup;
class Font;
class Image;
class Key;
class RichText;
class Template;

class DoorUIManager : public Behaviour {
public:
    Ref<GameObject> interactTextBG;       // background of the item name; carries a CanvasGroup
    Ref<RichText> interactTextUI;         // the item name
    Ref<RichText> lockedDoorTextUI;       // the door prompt
    Ref<GameObject> lockedDoorUIBG;       // background of the door prompt; carries a CanvasGroup
    int TextSize = 36;                    // font size of the door prompt
    AssetRef<Font> FontType;              // font of the door prompt
    int FontStyle = 1;                    // FontStyles flags of the door prompt (Bold)
    Color FontColor = Color(1, 1, 1, 1);  // colour of the door prompt
    AssetRef<Template> slotPrefab;        // one inventory slot; carries an InventorySlot
    Ref<GameObject> inventoryPanel;       // holds the slots; shown and hidden as a whole
    float onScreenTimer = 2;              // seconds from showing a prompt to its fade out
    float fadeInDuration = 1;             // seconds
    float fadeOutDuration = 1;            // seconds
    Ref<Image> crosshairUI;
    // One slot per held key, in the order the slots were made.
    std::vector<std::pair<AssetRef<Key>, Ref<GameObject>>> inventorySlots;
    Ref<CanvasGroup> lockedDoorUICanvasGroup;    // taken from lockedDoorUIBG
    Ref<CanvasGroup> interactNameUICanvasGroup;  // taken from interactTextBG
    bool startTimer = false;                     // the prompt hold timer runs
    float timer = 0;                             // seconds left before the fade out

    // The live prompt display; empty when none exists (or its object is gone).
    static Ref<DoorUIManager> instance;
    // The live prompt display; a platform error when there is none.
    static DoorUIManager& Instance();

    void Awake() override;
    void Update() override;

    void ShowName(const std::string& objectName, bool show);
    void HighlightCrosshair(bool on);
    void ShowDoorText(const std::string& lockedDoorString);
    void ClearDoorText();
    Routine FadeUI(bool fadeIn, float duration);
    void AddInventorySlot(const AssetRef<Key>& key);
    void RemoveInventorySlot(const AssetRef<Key>& key);
    void OpenInventory();
    void SetTextSettings();

    // The slot object of `key`, or nullptr.
    GameObject* SlotOf(const Key* key) const;
    bool discarded() const { return discarded_; }

    static constexpr Color kHighlight = Color(1, 0, 0, 1);
    static constexpr Color kRest = Color(1, 1, 1, 1);

    static void Describe(Registry& r);

private:
    bool discarded_ = false;  // a later copy that removes itself at the end of the frame
};

}  // namespace sg
