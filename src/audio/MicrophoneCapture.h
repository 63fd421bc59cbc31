#pragma once
// The capture both microphone behaviours use: the first device the platform reports.
//
// Transcript lines (kind "microphone"):
//   "<object path> listens to <device>"  when a behaviour's capture starts
//   "<object path> stops listening"      when that behaviour ends it (pause, destruction)
#include <string>

#include "platform/audio/AudioClip.h"

namespace sg {
class GameObject;
}

namespace sg::micro {

// The first device's name; false when there is none.
bool FirstDevice(std::string& device);
// A looping capture of `seconds` at `rate` on the first device; null when there is no device.
AssetRef<AudioClip> StartOnFirstDevice(int seconds, int rate);
// Writes the "listens to" line for `owner`; true.
bool AnnounceStart(const GameObject& owner);
// Ends the capture on the first device (nothing without one). When `listening` it writes the
// "stops listening" line for `owner` and clears it.
void EndOnFirstDevice(const GameObject& owner, bool& listening);

}  // namespace sg::micro
