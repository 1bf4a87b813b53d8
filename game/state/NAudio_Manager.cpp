/*
 * Plays the interface sounds of a scene through one shared audio source. Each public Play method
 * hands its clip and that clip's field name to playCue, which checks the source and starts a
 * one-shot. OnCreated publishes the manager in the static Instance, through which other code finds
 * it, so a caller must expect null before a manager has been created. The registration at the end
 * exposes the source, the clips and the Play methods by name.
 */
#include "game/state/NAudio_Manager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

#include <string>

engine::Ref<NAudio_Manager> NAudio_Manager::Instance;

// Assigned without checking for an earlier manager, so when a new scene's manager is created it
// takes over from the previous one.
void NAudio_Manager::OnCreated() { Instance = this; } // the last manager created wins

// The field argument serves only the log message; it tells which cue was lost when the source is
// missing.
void NAudio_Manager::playCue(const engine::AudioClipPtr& clip, const char* field) {
    engine::AudioSource* source = audioSource.get();
    // A missing source costs the sound but not the caller's action: the error is logged and the
    // method returns normally.
    if (!source) {
        engine::Log::Error("NAudio_Manager on " + name() + ": audioSource is not set; " + field +
                           " not played");
        return;
    }
    source->PlayOneShot(clip);
}

void NAudio_Manager::PlayNextButtonAudio() { playCue(nextButtonAudioClip, "nextButtonAudioClip"); }
void NAudio_Manager::PlayBackButtonAudio() { playCue(backButtonAudioClip, "backButtonAudioClip"); }
// The spelling is also the registered operation name below, so correcting it means changing both
// and whatever refers to the operation by that name.
void NAudio_Manager::PlayGenaralAudio() { playCue(generalAudioClip, "generalAudioClip"); }
void NAudio_Manager::PlayEventSuccessAudio() { playCue(eventSuccessAudioClip, "eventSuccessAudioClip"); }
void NAudio_Manager::PlayDialogOpeningAudio() { playCue(dialogOpeningAudio, "dialogOpeningAudio"); }
void NAudio_Manager::PlayDialogClosingAudio() { playCue(dialogClosingAudio, "dialogClosingAudio"); }

namespace {
const auto registered = engine::Reflect<NAudio_Manager>("NAudio_Manager")
                            .Field("audioSource", &NAudio_Manager::audioSource)
                            .Field("nextButtonAudioClip", &NAudio_Manager::nextButtonAudioClip)
                            .Field("backButtonAudioClip", &NAudio_Manager::backButtonAudioClip)
                            .Field("generalAudioClip", &NAudio_Manager::generalAudioClip)
                            .Field("eventSuccessAudioClip", &NAudio_Manager::eventSuccessAudioClip)
                            .Field("dialogOpeningAudio", &NAudio_Manager::dialogOpeningAudio)
                            .Field("dialogClosingAudio", &NAudio_Manager::dialogClosingAudio)
                            .Static("Instance", &NAudio_Manager::Instance)
                            .Op("PlayNextButtonAudio", &NAudio_Manager::PlayNextButtonAudio)
                            .Op("PlayBackButtonAudio", &NAudio_Manager::PlayBackButtonAudio)
                            .Op("PlayGenaralAudio", &NAudio_Manager::PlayGenaralAudio)
                            .Op("PlayEventSuccessAudio", &NAudio_Manager::PlayEventSuccessAudio)
                            .Op("PlayDialogOpeningAudio", &NAudio_Manager::PlayDialogOpeningAudio)
                            .Op("PlayDialogClosingAudio", &NAudio_Manager::PlayDialogClosingAudio);
} // namespace
