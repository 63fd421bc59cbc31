/*
 * Holds the preferences in three typed maps in memory and moves them to and from one file. Setters
 * change only memory and raise dirty_; Save writes the whole store and lowers it. Load parses the
 * file, and on damage sets it aside and falls back to the last good copy. saveBlocked_ ties the
 * two ends together: Load raises it when the path holds something that must not be replaced, and
 * Save refuses until another Load lowers it.
 */
#include "platform/prefs/PrefsStore.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PrefsPath.h"

namespace sg {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {}

void PrefsStore::Load() {
    // Unsaved changes are dropped here, and a block left by an earlier Load ends, so a Load after
    // the user has cleared the path makes saving possible again.
    data_ = {};
    dirty_ = false;
    saveBlocked_ = false;
    loadError_.clear();
    if (file_.empty()) return;
    RemoveLitter();
    std::string text;
    std::string problem;
    switch (ReadRegularFile(file_, maxFileBytes_, text, problem)) {
        case FileRead::Missing: {
            // Without F but with F.bak, an earlier run recovered from damage and never saved.
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link named F.bak still counts as
            // present. An error while looking counts as absent. A first run, with neither file,
            // returns here without a log line.
            if (!fs::exists(fs::symlink_status(PrefsLastGoodPath(file_), ec))) return;
            Debug::LogWarning("Preference file " + file_.string() + " is missing; starting from " +
                              StartFromLastGood());
            return;
        }
        case FileRead::Read:
            // A failed parse leaves its reason in `problem` and joins the Failed case at
            // RecoverFromDamage below.
            if (ParseStoreText(file_, text, problem)) return;
            break;
        case FileRead::Failed:
            break;
        case FileRead::Folder:
            // A folder is nobody's damaged store: it stays where it is, and nothing saves there.
            saveBlocked_ = true;
            loadError_ = "Preference file " + file_.string() + " is a folder, not a file";
            Debug::LogError(loadError_ + "; it is left alone and nothing is saved there");
            return;
    }
    RecoverFromDamage(problem);
}

// Repairs do not raise dirty_: the file keeps its repeated text until some later Save. A failed
// parse leaves data_ as it was, which is empty when called from Load.
bool PrefsStore::ParseStoreText(const fs::path& file, const std::string& text,
                                std::string& problem) {
    std::vector<std::string> repairs;
    if (!ReadPrefsJson(text, data_, problem, &repairs)) return false;
    if (!repairs.empty()) {
        std::string what;
        for (const std::string& repair : repairs) what += (what.empty() ? "" : "; ") + repair;
        Debug::LogWarning("Preference file " + file.string() + " repeats itself (" + what +
                          "); kept every key, with the later value where a key repeats");
    }
    return true;
}

void PrefsStore::RemoveLitter() const {
    std::vector<std::string> errors;
    // The temporaries of F.bak are named as well, since a save writes both files. What cannot be
    // removed is only logged, with the count and the first error, and loading goes on.
    RemoveStaleTemporaries(file_, {PrefsLastGoodPath(file_)}, errors);
    if (errors.empty()) return;
    Debug::LogWarning("Could not remove " +
                      (errors.size() == 1 ? std::string("a temporary file")
                                          : std::to_string(errors.size()) + " temporary files") +
                      " left by an interrupted save of the preferences (" + errors.front() + ")");
}

// Returns a phrase for the caller's log message. It relies on data_ being empty on entry, as Load
// leaves it: the paths that answer "an empty store" do not clear it themselves.
std::string PrefsStore::StartFromLastGood() {
    const fs::path lastGood = PrefsLastGoodPath(file_);
    std::string text;
    std::string problem;
    const FileRead read = ReadRegularFile(lastGood, maxFileBytes_, text, problem);
    if (read == FileRead::Missing) return "an empty store";
    if (read == FileRead::Read && ParseStoreText(lastGood, text, problem)) {
        // F itself is gone until the next save writes it again.
        dirty_ = true;
        return "the last good copy " + lastGood.string();
    }
    std::string moveError;
    // Moved so that a later save, which keeps the previous F under this name, does not destroy it.
    // A failed move is only logged and does not block saving.
    const fs::path kept = MoveAside(lastGood, PrefsDamagedPath(lastGood), moveError);
    Debug::LogWarning("The last good copy of the preferences " + lastGood.string() +
                      " is damaged too (" + problem + "); " +
                      (kept.empty() ? "could not move it aside (" + moveError + ")"
                                    : "kept it as " + kept.string()));
    return "an empty store";
}

// Example: F is damaged and F.bak reads. F becomes F.damaged, data_ comes from F.bak, dirty_ is
// true, and the next Save writes F again.
void PrefsStore::RecoverFromDamage(const std::string& problem) {
    std::string moveError;
    const fs::path kept = MoveAside(file_, PrefsDamagedPath(file_), moveError);
    const std::string startsFrom = StartFromLastGood();
    if (kept.empty()) {
        // The last good copy may be loaded and dirty_ raised by now, but writing would destroy the
        // damaged file that is still at F.
        saveBlocked_ = true;
        Debug::LogError("Preference file " + file_.string() + " is damaged (" + problem +
                        ") and could not be moved aside (" + moveError + "); starting from " +
                        startsFrom + " and not saving over it");
        return;
    }
    Debug::LogWarning("Preference file " + file_.string() + " was damaged (" + problem +
                      "); kept it as " + kept.string() + "; starting from " + startsFrom);
}

bool PrefsStore::Save() {
    // A store without a file reports success and leaves dirty_ as it was.
    if (file_.empty()) return true;
    saveError_.clear();
    if (saveBlocked_) {
        // Load sets loadError_ in the folder case alone, so an empty one means the block came from
        // a failed move.
        saveError_ = loadError_.empty() ? "the damaged file there could not be moved aside"
                                        : "it is a folder, not a file";
        Debug::LogError("Not saving preferences to " + file_.string() + ": " + saveError_);
        return false;
    }
    const std::string text = WritePrefsJson(data_);
    std::string error;
    bool saved = false;
    // The limit itself is allowed: with the default, 67108864 bytes are written and 67108865 are
    // refused.
    if (text.size() > maxFileBytes_) {
        // Written, it would be refused as damaged at the next load: keep the file that reads.
        error = "the store would take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(maxFileBytes_) + " a preference file may hold";
    } else {
        saved = ReplaceFileAtomically(file_, text, PrefsLastGoodPath(file_), error);
    }
    if (!saved) {
        saveError_ = error;
        Debug::LogError("Could not save preferences to " + file_.string() + ": " + error);
        return false;
    }
    // Reached only after the file was replaced; any failure above leaves the store dirty, so the
    // changes still count as unsaved.
    dirty_ = false;
    return true;
}

// Setters call this first, so that comparing, forgetting and storing all use the same name. Two
// bad keys can meet in one: "a" followed by byte FF and "a" followed by byte FE both end in
// U+FFFD.
std::string PrefsStore::StoredKey(const std::string& key) const {
    bool repaired = false;
    std::string stored = ValidUtf8(key, repaired);
    if (repaired)
        Debug::LogWarning("Preference key \"" + stored +
                          "\" is not valid UTF-8; stored with "
                          "replacement characters");
    return stored;
}

// Keeps a key in one map at a time, which the file needs: ReadPrefsJson refuses a key found in two
// sections. dirty_ is left to the callers.
void PrefsStore::Forget(const std::string& key) {
    data_.ints.erase(key);
    data_.floats.erase(key);
    data_.strings.erase(key);
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    auto it = data_.ints.find(key);
    return it != data_.ints.end() ? it->second : def;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    const std::string stored = StoredKey(key);
    // Setting the value already held leaves dirty_ alone, so it asks for no save.
    if (auto it = data_.ints.find(stored); it != data_.ints.end() && it->second == value) return;
    Forget(stored);
    data_.ints[stored] = value;
    dirty_ = true;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    auto it = data_.floats.find(key);
    return it != data_.floats.end() ? it->second : def;
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    const std::string stored = StoredKey(key);
    // Tested before Forget, so a refused value leaves the old one in place, whatever its type.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Preference \"" + stored + "\" not set: " + std::to_string(value) +
                          " cannot be stored");
        return;
    }
    // Bitwise, so that -0.0 replaces 0.0.
    if (auto it = data_.floats.find(stored);
        it != data_.floats.end() &&
        std::bit_cast<std::uint32_t>(it->second) == std::bit_cast<std::uint32_t>(value))
        return;
    Forget(stored);
    data_.floats[stored] = value;
    dirty_ = true;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = data_.strings.find(key);
    return it != data_.strings.end() ? it->second : def;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    const std::string stored = StoredKey(key);
    bool repaired = false;
    // The repaired text is what gets compared below: setting the same invalid string twice warns
    // twice but changes the store once.
    std::string text = ValidUtf8(value, repaired);
    if (repaired)
        Debug::LogWarning("Preference \"" + stored +
                          "\" is not valid UTF-8; stored with "
                          "replacement characters");
    if (auto it = data_.strings.find(stored); it != data_.strings.end() && it->second == text)
        return;
    Forget(stored);
    data_.strings[stored] = std::move(text);
    dirty_ = true;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return data_.ints.count(key) > 0 || data_.floats.count(key) > 0 || data_.strings.count(key) > 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Without this, deleting an absent key would mark the store as changed.
    if (!HasKey(key)) return;
    Forget(key);
    dirty_ = true;
}

// Empties memory only; the file keeps its contents until the next Save.
void PrefsStore::Clear() {
    if (data_.ints.empty() && data_.floats.empty() && data_.strings.empty()) return;
    data_ = {};
    dirty_ = true;
}

}  // namespace sg
