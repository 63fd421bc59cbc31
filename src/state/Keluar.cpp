/*
 * Ends the application through one registered operation, without a confirmation step.
 */
#include "state/Keluar.h"

#include "platform/core/Behaviour.h"

namespace sg {

void Keluar::Quitgaming() { Application::Quit(); }

void Keluar::Describe(Registry& r) {
    r.Component<Keluar>("Keluar")
        .Base<Behaviour>()
        .Doc("Quitgaming quits the application.")
        .Op("Quitgaming", &Keluar::Quitgaming);
}

}  // namespace sg
