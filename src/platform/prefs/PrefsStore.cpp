#include "platform/prefs/PrefsStore.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PrefsPath.h"

namespace sg {

namespace fs = std::filesystem;

namespace {

enum class ReadResult { Missing, Read, Failed, Folder };

ReadResult ReadWholeFile(const fs::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    auto status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
        problem = "cannot inspect it: " + ec.message();
        return ReadResult::Failed;
    }
    if (fs::is_directory(fs::status(file, ec))) {
        problem = "it is a folder";
        return ReadResult::Folder;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::string("cannot open it: ") + std::strerror(errno);
        return ReadResult::Failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        problem = "cannot read it";
        return ReadResult::Failed;
    }
    text = std::move(buffer).str();
    return ReadResult::Read;
}

bool ReadStoreFile(const fs::path& file, PrefsData& out, std::string& problem) {
    std::string text;
    return ReadWholeFile(file, text, problem) == ReadResult::Read &&
           ReadPrefsJson(text, out, problem);
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {}

void PrefsStore::Load() {
    data_ = {};
    dirty_ = false;
    saveBlocked_ = false;
    loadError_.clear();
    if (file_.empty()) return;
    std::string text;
    std::string problem;
    switch (ReadWholeFile(file_, text, problem)) {
        case ReadResult::Missing: {
            // Without F but with F.bak, an earlier run recovered from damage and never saved.
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(PrefsLastGoodPath(file_), ec))) return;
            Debug::LogWarning("Preference file " + file_.string() + " is missing; starting from " +
                              StartFromLastGood());
            return;
        }
        case ReadResult::Read:
            if (ReadPrefsJson(text, data_, problem)) return;
            break;
        case ReadResult::Failed:
            break;
        case ReadResult::Folder:
            // A folder is nobody's damaged store: it stays where it is, and nothing saves there.
            saveBlocked_ = true;
            loadError_ = "Preference file " + file_.string() + " is a folder, not a file";
            Debug::LogError(loadError_ + "; it is left alone and nothing is saved there");
            return;
    }
    RecoverFromDamage(problem);
}

std::string PrefsStore::StartFromLastGood() {
    const fs::path lastGood = PrefsLastGoodPath(file_);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(lastGood, ec))) return "an empty store";
    std::string problem;
    if (ReadStoreFile(lastGood, data_, problem)) {
        // F itself is gone until the next save writes it again.
        dirty_ = true;
        return "the last good copy " + lastGood.string();
    }
    std::string moveError;
    const fs::path kept = MoveAside(lastGood, PrefsDamagedPath(lastGood), moveError);
    Debug::LogWarning("The last good copy of the preferences " + lastGood.string() +
                      " is damaged too (" + problem + "); " +
                      (kept.empty() ? "could not move it aside (" + moveError + ")"
                                    : "kept it as " + kept.string()));
    return "an empty store";
}

void PrefsStore::RecoverFromDamage(const std::string& problem) {
    std::string moveError;
    const fs::path kept = MoveAside(file_, PrefsDamagedPath(file_), moveError);
    const std::string startsFrom = StartFromLastGood();
    if (kept.empty()) {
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
    if (file_.empty()) return true;
    saveError_.clear();
    if (saveBlocked_) {
        saveError_ = loadError_.empty() ? "the damaged file there could not be moved aside"
                                        : "it is a folder, not a file";
        Debug::LogError("Not saving preferences to " + file_.string() + ": " + saveError_);
        return false;
    }
    std::string error;
    if (!ReplaceFileAtomically(file_, WritePrefsJson(data_), PrefsLastGoodPath(file_), error)) {
        saveError_ = error;
        Debug::LogError("Could not save preferences to " + file_.string() + ": " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

std::string PrefsStore::StoredKey(const std::string& key) const {
    bool repaired = false;
    std::string stored = ValidUtf8(key, repaired);
    if (repaired)
        Debug::LogWarning("Preference key \"" + stored +
                          "\" is not valid UTF-8; stored with "
                          "replacement characters");
    return stored;
}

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
    if (!HasKey(key)) return;
    Forget(key);
    dirty_ = true;
}

void PrefsStore::Clear() {
    if (data_.ints.empty() && data_.floats.empty() && data_.strings.empty()) return;
    data_ = {};
    dirty_ = true;
}

}  // namespace sg
