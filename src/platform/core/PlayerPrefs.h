#pragma once
// The preference store as behaviours use it (the current world's store).
#include <string>

namespace sg {

struct PlayerPrefs {
    static int GetInt(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes the store to its file; false (the store has logged why) when it could not.
    static bool Save();
};

}  // namespace sg
