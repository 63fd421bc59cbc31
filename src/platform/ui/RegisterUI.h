#pragma once

namespace sg {

class Registry;

// Registers the user-interface components, assets, records and enumerations.
void RegisterUI(Registry& r);

}  // namespace sg
