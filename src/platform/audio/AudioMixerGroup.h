#pragma once
// A mixer output group: where a source's output goes. Carried for the content; headless there
// is no mixing.
#include "platform/core/Asset.h"

namespace sg {

class AudioMixerGroup : public Asset {};

}  // namespace sg
