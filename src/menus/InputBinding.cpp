/*
 * Lets the player rebind one action per row and restores the saved choices at launch. Listen marks
 * a row as waiting, Update scans for a key on later frames, and the result goes both to
 * PlayerPrefs and to Input. The row's text is rebuilt from the stored value through BoundKey, so
 * storing has to come before showing. A static pointer shared by the rows keeps at most one of
 * them listening.
 */
#include "menus/InputBinding.h"

#include "menus/MenuKeys.h"
#include "platform/ui/Text.h"

namespace sg {

// Not an owner: OnDisable and OnDestroy clear it when the listening row goes away.
InputBinding* InputBinding::listener_ = nullptr;

std::string InputBinding::StoreKey(const std::string& action) {
    return menus::kBindingPrefix + action;
}

// A missing entry is normal and leaves problem untouched; only a stored name that does not parse,
// or that parses to None, fills it. A defaultKey that does not parse is not reported here but by
// Start.
KeyCode InputBinding::BoundKey(const std::string& action, const std::string& defaultKey,
                               std::string* problem) {
    KeyCode fallback = KeyCode::None;
    ParseKeyCode(defaultKey, fallback);
    std::string key = StoreKey(action);
    if (!PlayerPrefs::HasKey(key)) return fallback;
    std::string stored = PlayerPrefs::GetString(key);
    KeyCode code = KeyCode::None;
    if (ParseKeyCode(stored, code) && code != KeyCode::None) return code;
    if (problem) *problem = "stored key '" + stored + "' for " + action + " is not a key";
    return fallback;
}

void InputBinding::Start() {
    std::string problem;
    // Called for its problem text alone; ShowBinding below looks the key up again.
    BoundKey(action, defaultKey, &problem);
    if (!problem.empty())
        Debug::LogWarning(LogPrefix() + ": " + problem + "; the default " + defaultKey +
                          " is used");
    KeyCode check = KeyCode::None;
    if (!ParseKeyCode(defaultKey, check))
        Debug::LogWarning(LogPrefix() + ": defaultKey '" + defaultKey + "' is not a key");
    ShowBinding();
}

// A row with neither keyText nor a Text of its own still works, it just shows nothing.
void InputBinding::Show(const std::string& line) {
    Text* t = keyText.Get();
    if (!t) t = GetComponent<Text>();
    if (t) t->text = line;
}

void InputBinding::ShowBinding() { Show(title + ": " + KeyCodeName(BoundKey(action, defaultKey))); }

void InputBinding::Listen() {
    // The row that was waiting gets its normal text back, otherwise it would go on asking for a
    // key.
    if (listener_ && listener_ != this) {
        listener_->listening_ = false;
        listener_->ShowBinding();
    }
    listener_ = this;
    listening_ = true;
    // The key press that chose this row may still read as down during this frame; Update skips the
    // frame so that press does not become the binding.
    listenFrame_ = Time::frameCount();
    Show(title + ": press a key");
}

void InputBinding::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (listener_ == this) listener_ = nullptr;
    ShowBinding();
}

// Listen follows listener_ to reset the previous row, so a pointer to a destroyed row must not
// remain.
void InputBinding::OnDestroy() {
    if (listener_ == this) listener_ = nullptr;
}

void InputBinding::Update() {
    // Only the listening row looks at the keys, and only until a key comes.
    if (!listening_ || Time::frameCount() == listenFrame_) return;
    // Relies on the order of the KeyCode values: the scan runs from A up to but not including
    // Mouse0, so a mouse click cannot be bound. If two keys go down in the same frame, the one
    // with the lower value wins.
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Mouse0); ++k) {
        KeyCode key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        listening_ = false;
        if (listener_ == this) listener_ = nullptr;
        if (key == KeyCode::Escape) {
            ShowBinding();
            return;
        }
        // PlayerPrefs carries the choice to the next launch, BindKey makes it count in this run;
        // either one alone would do half the job.
        PlayerPrefs::SetString(StoreKey(action), KeyCodeName(key));
        Input::BindKey(action, key);
        AddTranscriptLine("menu", title + " bound to " + KeyCodeName(key));
        ShowBinding();
        return;
    }
}

void InputBinding::ApplyStoredBindings() {
    // The actions the content's rebinding screen offers.
    static const char* const kActions[] = {"Horizontal-", "Horizontal+", "Vertical-", "Vertical+",
                                           "e",           "Submit",      "Fire1",     "Fire2",
                                           "Jump",        "Ghost"};
    // Actions without a stored key, or with a name that does not parse, are left as Input has
    // them. An action newly offered for rebinding must be added to the list above, or its saved
    // key is not applied at launch.
    for (const char* action : kActions) {
        if (!PlayerPrefs::HasKey(StoreKey(action))) continue;
        KeyCode key = KeyCode::None;
        if (ParseKeyCode(PlayerPrefs::GetString(StoreKey(action)), key))
            Input::BindKey(action, key);
    }
}

// With the stored entry gone, ShowBinding falls back to defaultKey, so the deletion has to come
// first.
void InputBinding::ResetToDefault() {
    PlayerPrefs::DeleteKey(StoreKey(action));
    Input::BindKey(action, KeyCode::None);
    ShowBinding();
}

void InputBinding::Describe(Registry& r) {
    r.Component<InputBinding>("InputBinding")
        .Base<Behaviour>()
        .Doc(
            "A row of the rebinding screen: shows 'title: KEY' for the key bound to action "
            "(stored under binding_ + action; a stored name that is not a key shows the "
            "default, with a warning). Listen binds the next key pressed (Escape cancels).")
        .Field("action", &InputBinding::action,
               "the button (\"Jump\") or axis direction (\"Horizontal+\") bound")
        .Names(FieldRole::InputName)
        .Field("title", &InputBinding::title, "the action's name on its row")
        .Field("defaultKey", &InputBinding::defaultKey, "the key while nothing is stored")
        .Names(FieldRole::InputName)
        .Field("keyText", &InputBinding::keyText, "Text of the row; unset: the one on this object")
        .Op("Listen", &InputBinding::Listen)
        .Op("ResetToDefault", &InputBinding::ResetToDefault);
}

}  // namespace sg
