#pragma once

namespace sg {

class Registry;
class World;

// Registers the story-event behaviours, records and enumerations; adds the `events` section to
// the state dump and the reset of the class-wide event state (freeze flag, cached player,
// variables) to Registry::ResetClassState. Safe to call more than once.
void RegisterEvents(Registry& r);

}  // namespace sg
