/*
 * Drives the on-screen prompts of the doors: an item name that switches on and off at once, a door
 * prompt that fades, the crosshair colour and the panel of key slots. ShowDoorText starts a fade
 * in and arms a countdown; Update runs it down and starts the fade out through the same FadeUI
 * coroutine. Slots are kept as pairs of key and slot object, so a slot can be found again when its
 * key leaves the inventory. Awake must run before a prompt is shown, since it fetches the canvas
 * groups that carry the alpha.
 */
#include "doors/DoorUIManager.h"

#include <algorithm>

#include "doors/InventorySlot.h"
#include "doors/Key.h"
#include "doors/SingleInstance.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace sg {

Ref<DoorUIManager> DoorUIManager::instance;

DoorUIManager& DoorUIManager::Instance() {
    return LiveInstance(instance, "DoorUIManager.instance");
}

void DoorUIManager::Awake() {
    discarded_ = !ClaimSingleInstance(instance, *this);
    // A discarded copy still quiets its own panels, so nothing of it shows before it goes.
    lockedDoorUICanvasGroup = lockedDoorUIBG->GetComponent<CanvasGroup>();
    interactNameUICanvasGroup = interactTextBG->GetComponent<CanvasGroup>();
    lockedDoorUICanvasGroup->alpha = 0;
    interactNameUICanvasGroup->alpha = 0;
    SetTextSettings();
}

void DoorUIManager::Update() {
    if (discarded_ || !startTimer) return;
    timer -= Time::deltaTime();
    if (timer > 0) return;
    timer = 0;
    StartCoroutine(FadeUI(false, fadeOutDuration));
    // Disarming makes the fade out start once; left armed, the timer at zero would start another
    // one on each frame.
    startTimer = false;
}

void DoorUIManager::ShowName(const std::string& objectName, bool show) {
    interactNameUICanvasGroup->alpha = show ? 1.0f : 0.0f;
    interactTextUI->text = show ? objectName : std::string();
}

void DoorUIManager::HighlightCrosshair(bool on) { crosshairUI->color = on ? kHighlight : kRest; }

void DoorUIManager::ShowDoorText(const std::string& lockedDoorString) {
    lockedDoorTextUI->text = lockedDoorString;
    StartCoroutine(FadeUI(true, fadeInDuration));
    // The countdown runs from the start of the fade in, not its end. With the defaults the prompt
    // reaches full alpha after 1 second, starts to fade at 2 and is gone at about 3. A new prompt
    // sets the full time again.
    timer = onScreenTimer;
    startTimer = true;
}

void DoorUIManager::ClearDoorText() { StartCoroutine(FadeUI(false, fadeOutDuration)); }

// Coroutine that moves the door prompt's alpha between 0 and 1 in a straight line, one step per
// frame. A zero duration skips the loop, so nothing is divided by zero and the alpha goes straight
// to its end value.
Routine DoorUIManager::FadeUI(bool fadeIn, float duration) {
    Ref<CanvasGroup> group = lockedDoorUICanvasGroup;
    const float start = fadeIn ? 0.0f : 1.0f;
    const float end = 1.0f - start;
    float elapsed = 0;
    group->alpha = start;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        // For a fade out of 1 second with 0.25 elapsed this gives 1 + 0.25 * (0 - 1) = 0.75. The
        // clamp stops a long last frame from overshooting.
        group->alpha = start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (end - start);
        co_await NextFrame();
    }
    group->alpha = end;
}

// A nullptr result means either that the key has no entry or that its slot object no longer
// exists.
GameObject* DoorUIManager::SlotOf(const Key* key) const {
    for (const auto& [k, slot] : inventorySlots)
        if (k.get() == key) return slot.Get();
    return nullptr;
}

void DoorUIManager::AddInventorySlot(const AssetRef<Key>& key) {
    if (!key) return;
    // One slot per key: a key that has one keeps it rather than getting a second.
    for (const auto& entry : inventorySlots)
        if (entry.first == key) return;
    // DoorInventory has stored the key before it calls this, so without a template the key stays
    // held and only its slot is missing.
    if (!slotPrefab) {
        Debug::LogWarning(LogPrefix() + ": slotPrefab is unset; no inventory slot is shown for '" +
                          key->keyName + "'");
        return;
    }
    // The new slot becomes a child of the panel, so it is shown and hidden with it; inventoryPanel
    // must be set by now.
    GameObject* slot = Instantiate(*slotPrefab, &inventoryPanel->transform());
    if (!slot) return;
    if (auto* fill = slot->GetComponent<InventorySlot>())
        fill->SetSlot(key->keySprite, key->keyName);
    else
        Debug::LogWarning(LogPrefix() + ": slotPrefab has no InventorySlot; the slot stays empty");
    // Recorded even when the template has no InventorySlot, so RemoveInventorySlot can still
    // destroy the object.
    inventorySlots.emplace_back(key, Ref<GameObject>(slot));
}

void DoorUIManager::RemoveInventorySlot(const AssetRef<Key>& key) {
    auto it = std::find_if(inventorySlots.begin(), inventorySlots.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it == inventorySlots.end()) return;
    // The slot object may already be gone; the entry is erased either way, which lets the same key
    // get a new slot later.
    if (GameObject* slot = it->second.Get()) Destroy(*slot);
    inventorySlots.erase(it);
}

void DoorUIManager::OpenInventory() {
    GameObject* panel = inventoryPanel.Get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
}

// Copies the style fields into the door prompt's text. Later changes to those fields show only
// after another call; the item name keeps its own style.
void DoorUIManager::SetTextSettings() {
    RichText& text = *lockedDoorTextUI;
    text.fontSize = static_cast<float>(TextSize);
    text.font = FontType;
    text.fontStyle = FontStyle;
    text.color = FontColor;
}

void DoorUIManager::Describe(Registry& r) {
    r.Component<DoorUIManager>("DoorUIManager")
        .Base<Behaviour>()
        .Doc(
            "The door kit's prompt display, one for the whole game: the first one created is kept "
            "across scene loads (with everything under its object, which must hold its panels, "
            "texts, crosshair and slot panel); a later one removes its own object.")
        .Field("interactTextBG", &DoorUIManager::interactTextBG,
               "background of the item name; its CanvasGroup is shown (alpha 1) while an item is "
               "named")
        .Field("interactTextUI", &DoorUIManager::interactTextUI, "RichText of the item name")
        .Field("lockedDoorTextUI", &DoorUIManager::lockedDoorTextUI,
               "RichText of the door prompt (\"Locked\", \"Blocked by Planks\", \"<key> Removed\")")
        .Field("lockedDoorUIBG", &DoorUIManager::lockedDoorUIBG,
               "background of the door prompt; its CanvasGroup fades in and out")
        .Field("TextSize", &DoorUIManager::TextSize, "font size of the door prompt")
        .Field("FontType", &DoorUIManager::FontType, "Font asset of the door prompt")
        .Field("FontStyle", &DoorUIManager::FontStyle, "FontStyles flags of the door prompt")
        .Field("FontColor", &DoorUIManager::FontColor, "colour of the door prompt")
        .Field("slotPrefab", &DoorUIManager::slotPrefab,
               "template of one inventory slot (carries an InventorySlot)")
        .Field("inventoryPanel", &DoorUIManager::inventoryPanel,
               "holds the slots; the inventory key shows and hides it")
        .Field("onScreenTimer", &DoorUIManager::onScreenTimer,
               "seconds from showing a prompt to the start of its fade out")
        .Field("fadeInDuration", &DoorUIManager::fadeInDuration, "seconds of the prompt's fade in")
        .Field("fadeOutDuration", &DoorUIManager::fadeOutDuration,
               "seconds of the prompt's fade out")
        .Field("crosshairUI", &DoorUIManager::crosshairUI,
               "Image of the crosshair: red while an item is under it, white otherwise")
        .Field("lockedDoorUICanvasGroup", &DoorUIManager::lockedDoorUICanvasGroup,
               "run time: the CanvasGroup of lockedDoorUIBG, taken when created")
        .Names(FieldRole::State)
        .Field("interactNameUICanvasGroup", &DoorUIManager::interactNameUICanvasGroup,
               "run time: the CanvasGroup of interactTextBG, taken when created")
        .Names(FieldRole::State)
        .Field("startTimer", &DoorUIManager::startTimer, "run time: the prompt's hold timer runs")
        .Names(FieldRole::State)
        .Field("timer", &DoorUIManager::timer, "run time: seconds left before the prompt fades out")
        .Names(FieldRole::State)
        .Op("ShowDoorText", &DoorUIManager::ShowDoorText)
        .Op("ClearDoorText", &DoorUIManager::ClearDoorText)
        .Op("HighlightCrosshair", &DoorUIManager::HighlightCrosshair)
        .Op("OpenInventory", &DoorUIManager::OpenInventory)
        .Op("SetTextSettings", &DoorUIManager::SetTextSettings);
}

}  // namespace sg
