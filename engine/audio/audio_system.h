#pragma once

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/core/system.h"

#include <memory>

namespace engine {

class World;

// The sound of a world: its mixer, its output (the null output until a window run sets a device)
// and the global listener volume (0 mutes all the game's sound).
class AudioSystem : public System {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    Mixer& mixer() { return mixer_; }
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }

    float listenerVolume() const { return mixer_.masterVolume(); }
    void SetListenerVolume(float volume);

    void Update() override; // lets the output pull the frame's sound

  private:
    World& world_;
    Mixer mixer_;
    std::size_t settingsListener_ = 0;
    std::unique_ptr<AudioOutput> output_;
};

AudioSystem& AudioOf(World& world);

} // namespace engine
