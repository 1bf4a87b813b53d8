/*
 * Creates one object with an audio source and the manager that plays through it, then fills the
 * manager's cue slots from the clip library. The source is added first because the manager is
 * given a pointer to it.
 */
#include "game/scenes/kit/audio_manager_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/state/NAudio_Manager.h"

namespace audio_manager_object {

NAudio_Manager* Build(engine::World& world, const char* name) {
    engine::SceneObject* o = world.CreateObject(name);
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* manager = o->AddComponent<NAudio_Manager>();
    manager->audioSource = source;
    // Clips are looked up by name, so these strings must match the names in the clip library.
    manager->nextButtonAudioClip = engine::ClipLibrary::Find("next");
    manager->backButtonAudioClip = engine::ClipLibrary::Find("back");
    manager->generalAudioClip = engine::ClipLibrary::Find("general");
    manager->eventSuccessAudioClip = engine::ClipLibrary::Find("success");
    manager->dialogOpeningAudio = engine::ClipLibrary::Find("dialog_open");
    manager->dialogClosingAudio = engine::ClipLibrary::Find("dialog_close");
    return manager;
}

} // namespace audio_manager_object
