/*
 * Forwards each static preference call to the store of the current world, and keeps no values of
 * its own.
 */
#include "platform/core/PlayerPrefs.h"

#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

namespace {
// Fetches the store anew on each call instead of caching a reference, so calls follow a change of
// the current world.
PrefsStore& P() { return World::Current().prefs(); }
}  // namespace

int PlayerPrefs::GetInt(const std::string& k) { return P().GetInt(k); }
// The default is passed along, so the fallback is handled in the store and not here.
int PlayerPrefs::GetInt(const std::string& k, int d) { return P().GetInt(k, d); }
void PlayerPrefs::SetInt(const std::string& k, int v) { P().SetInt(k, v); }
float PlayerPrefs::GetFloat(const std::string& k) { return P().GetFloat(k); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return P().GetFloat(k, d); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { P().SetFloat(k, v); }
std::string PlayerPrefs::GetString(const std::string& k) { return P().GetString(k); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return P().GetString(k, d);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { P().SetString(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return P().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { P().DeleteKey(k); }
bool PlayerPrefs::Save() { return P().Save(); }

}  // namespace sg
