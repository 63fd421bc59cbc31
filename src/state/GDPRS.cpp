/*
 * Initialises the ads service from Start, so placing the component in a scene is enough to trigger
 * it.
 */
#include "state/GDPRS.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/AdsService.h"

namespace sg {

void GDPRS::Start() { Ads::Get().Initialize(); }

void GDPRS::Describe(Registry& r) {
    r.Component<GDPRS>("GDPRS").Base<Behaviour>().Doc(
        "Initialises the ads package before its first frame.");
}

}  // namespace sg
