#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

// The interface sounds of a scene: button clicks, success jingles, dialog open and close. Every cue is
// a one-shot on the one audio source, so cues overlap and never cut each other off. Callers reach the
// manager of the current scene through Instance, which reads null in a scene without one.
class NAudio_Manager : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr nextButtonAudioClip;
    engine::AudioClipPtr backButtonAudioClip;
    engine::AudioClipPtr generalAudioClip;
    engine::AudioClipPtr eventSuccessAudioClip;
    engine::AudioClipPtr dialogOpeningAudio;
    engine::AudioClipPtr dialogClosingAudio;

    static engine::Ref<NAudio_Manager> Instance;

    void OnCreated() override;

    void PlayNextButtonAudio();
    void PlayBackButtonAudio();
    void PlayGenaralAudio();
    void PlayEventSuccessAudio();
    void PlayDialogOpeningAudio();
    void PlayDialogClosingAudio();

  private:
    void playCue(const engine::AudioClipPtr& clip, const char* field);
};
