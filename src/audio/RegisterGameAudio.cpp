#include "audio/RegisterGameAudio.h"

#include "audio/MicrophoneInput.h"
#include "audio/TriggerSound.h"
#include "audio/WaveformVisualizer.h"
#include "platform/core/Behaviour.h"

namespace sg {

void RegisterGameAudio(Registry& r) {
    WaveformVisualizer::Describe(r);
    MicrophoneInput::Describe(r);
    TriggerSound::Describe(r);
    TriggerAnimSound::Describe(r);
    // No keys and no class-wide state. The microphone's capture state is in the engine's `audio`
    // dump section (its `microphone` entry), so this subsystem declares no module of its own; a
    // module named "audio" here would replace the engine's.
}

}  // namespace sg
