#pragma once

#include "engine/audio/audio_output.h"
#include "engine/core/result.h"

#include <cstdint>
#include <string>

namespace engine {

// Plays the mixer through the default SDL audio device (window runs only). Open() reports in one
// line why the device could not be opened; the game then runs silent.
class SdlAudioOutput : public AudioOutput {
  public:
    ~SdlAudioOutput() override;
    Result<> Open();
    void Attach(Mixer& mixer) override;
    void Detach() override;

  private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void close();

    std::uint32_t device_ = 0;
    Mixer* mixer_ = nullptr;
    bool initialised_ = false;
};

} // namespace engine
