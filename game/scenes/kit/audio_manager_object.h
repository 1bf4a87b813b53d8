#pragma once

namespace engine {
class World;
}
class NAudio_Manager;

namespace audio_manager_object {

// The object every scene plays its interface cues through: an audio source and the menu clips.
NAudio_Manager* Build(engine::World& world, const char* name = "AudioManager");

} // namespace audio_manager_object
