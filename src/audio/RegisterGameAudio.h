#pragma once
namespace sg {
class Registry;
// Registers the audio behaviours.
void RegisterGameAudio(Registry& registry);
}  // namespace sg
