// The Dialogue step: opening a page and closing it.
#include "events/AnimateText.h"
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg {

// One source per step, made on the first page and reused: the voice of the current page plays
// and stops on it.
AudioSource& EventSetting::DialogueAudio() {
    if (AudioSource* s = audioSource.Get()) return *s;
    auto made = std::make_unique<AudioSource>();
    // Cleared before the component is attached, which is why the source is built by hand here:
    // attaching it must not start playback. The game object then owns it, and audioSource only
    // refers to it.
    made->playOnAwake = false;
    const TypeInfo* info = Registry::Instance().OfOrAnonymous<AudioSource>();
    auto& source =
        static_cast<AudioSource&>(gameObject().AddComponent(std::move(made), info, info->hooks));
    audioSource = &source;
    return source;
}

void EventSetting::StartDialogue() {
    if (auto* a = GetComponent<EventActivator>()) {
        // Empty display fields are filled from the activator and kept in the step, so
        // FinishDialogue later hides the same objects that were shown here.
        if (!showText) showText = a->DialogText.Get();
        if (!textBoxVar) textBoxVar = a->textBoxVar.Get();
        if (!nameText) nameText = a->nameText.Get();
    }
    Text* display = showText.Get();
    if (!display) {
        Debug::LogError(
            "Event '" + gameObject().Path() +
            "': Dialogue step has no text display (showText or the activator's DialogText); "
            "the page is skipped");
        return NextEvent();
    }
    AudioSource& voice = DialogueAudio();
    if (audiClip) {
        voice.clip = audiClip;
        voice.Play();
    }
    display->gameObject().SetActive(true);
    if (Image* picture = imageVar.Get()) {
        picture->color = colorVar;
        picture->gameObject().SetActive(true);
    }
    if (Image* picture = imageVar2.Get()) {
        picture->color = colorVar3;
        picture->gameObject().SetActive(true);
    }
    if (Image* box = textBoxVar.Get()) box->gameObject().SetActive(true);
    if (Text* name = nameText.Get()) {
        name->text = stringVar;
        name->gameObject().SetActive(true);
    }
    AnimateText* typewriter = display->GetComponent<AnimateText>();
    if (!typewriter) typewriter = &display->gameObject().AddComponent<AnimateText>();
    // Cleared before typing starts, so text left by an earlier page on a shared display does not
    // show.
    display->text.clear();
    typewriter->SetEnabled(true);
    // Names the step this page belongs to; FinishDialogue compares against it. StartDialogue ends
    // without NextEvent, so the event rests here until the page closes.
    typewriter->source = CurrentStep();
    typewriter->StartAnimate(message);
}

void EventSetting::FinishDialogue() {
    if (AudioSource* voice = audioSource.Get()) voice->Stop();
    if (Text* display = showText.Get())
        if (auto* typewriter = display->GetComponent<AnimateText>();
            typewriter && typewriter->source.Get() == this)
            typewriter->CancelAutoClose();
    for (Image* image : {imageVar.Get(), imageVar2.Get(), textBoxVar.Get()})
        if (image) image->gameObject().SetActive(false);
    if (Text* display = showText.Get()) display->gameObject().SetActive(false);
    if (Text* name = nameText.Get()) name->gameObject().SetActive(false);
    AddTranscriptLine("dialogue", "(closed)");
    // Must stay last. An immediate advance can open the next page within this call, often on the
    // same text and box; hiding them afterwards would blank that page, and the closed line would
    // land after it in the transcript.
    NextEvent();
}

}  // namespace sg
