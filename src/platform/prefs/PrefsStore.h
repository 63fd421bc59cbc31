#pragma once
// The preference store: a persistent map from a case-sensitive key to one value, a signed 32-bit
// integer, a float or a string. Reading a missing key, or a key that holds another type, gives
// the default (0, 0.0f, "" or the one passed). Setting a key replaces whatever it held.
//
// Files, beside the bound file F (format: PrefsFormat.h):
//   F                the store, replaced atomically by Save.
//   F.bak            the previous good F, kept by every Save just before F is replaced.
//   F.damaged[.N]    an F that could not be read when loading (N = 1, 2, ... when the plain name
//                    is taken); a damaged F.bak is kept as F.bak.damaged[.N] the same way.
//   F.tmp-<pid>-<n>, F.bak.tmp-<pid>-<n>   a save in progress (AtomicFile.h); one whose writer
//                    process is gone was interrupted, and Load removes it.
// A folder named F is never moved or written: Load reports it (loadError) and Save refuses.
// Load never overwrites a damaged file: it moves it aside, logs a warning saying where it went and
// what the store starts from (F.bak when that reads, else empty), and carries on. A missing F
// with an F.bak beside it (recovered earlier, never saved since) also starts from F.bak.
// Damaged is also what is not a regular file (a FIFO, a device, a socket; a symlink is followed,
// and moved aside itself, never what it points to) and a file above maxFileBytes(): neither is
// read at all. A file with a section or a key written twice is read, with a warning (see
// ReadPrefsJson). All of it is logged through the Log, so every sink attached sees it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PrefsFormat.h"

namespace sg {

class PrefsStore {
public:
    // No store holds more: the file is read into memory whole.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

    PrefsStore() = default;  // in memory only: Load empties it, Save does nothing
    explicit PrefsStore(std::filesystem::path file);

    // Replaces the contents with the file's; no file at all gives an empty store. A folder in
    // the file's place is left alone: the store starts empty, loadError() says so and Save
    // refuses to write.
    void Load();
    // Writes the file (see AtomicFile.h); false, with the reason logged as an error and kept in
    // saveError() (the system's error text), on failure. A store whose file would be larger than
    // maxFileBytes() is not written (Load would refuse it): the file there stays as it is.
    bool Save();
    const std::string& loadError() const { return loadError_; }  // "" when the file was usable
    const std::string& saveError() const { return saveError_; }  // "" after a successful Save

    int GetInt(const std::string& key) const { return GetInt(key, 0); }
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);

    float GetFloat(const std::string& key) const { return GetFloat(key, 0.0f); }
    float GetFloat(const std::string& key, float def) const;
    // NaN and infinities have no form in the file: they are refused with a warning.
    void SetFloat(const std::string& key, float value);

    std::string GetString(const std::string& key) const { return GetString(key, std::string()); }
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void Clear();  // tests only; the game never clears the store
    std::uintmax_t maxFileBytes() const { return maxFileBytes_; }
    void SetMaxFileBytes(std::uintmax_t bytes) { maxFileBytes_ = bytes; }  // tests only

    bool dirty() const { return dirty_; }  // changed since the last Load or successful Save
    const std::map<std::string, int>& ints() const { return data_.ints; }
    const std::map<std::string, float>& floats() const { return data_.floats; }
    const std::map<std::string, std::string>& strings() const { return data_.strings; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::string StoredKey(const std::string& key) const;
    void Forget(const std::string& key);
    void RecoverFromDamage(const std::string& problem);
    std::string StartFromLastGood();  // loads F.bak when it reads; says what the store holds
    // Reads `text` (of `file`) into the store, warning of any repairs.
    bool ParseStoreText(const std::filesystem::path& file, const std::string& text,
                        std::string& problem);
    void RemoveLitter() const;  // the temporaries of interrupted saves

    std::filesystem::path file_;
    PrefsData data_;
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside, or a folder stands in its place: saving
    // would replace it.
    bool saveBlocked_ = false;
    std::string loadError_;
    std::string saveError_;
    std::uintmax_t maxFileBytes_ = kMaxFileBytes;
};

}  // namespace sg
