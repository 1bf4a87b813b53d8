#pragma once

#include <vector>

namespace engine {

class Mixer;

// Where mixed sound goes. A device output pulls from the mixer on its own thread; the null output of
// headless runs pulls exactly as much as the frame's time, so voices end when they would have been
// heard to their end.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Attach(Mixer& mixer) = 0;
    virtual void Detach() = 0;
    // Once a frame, with the real (unscaled) seconds the frame took.
    virtual void Advance(double /*seconds*/) {}
};

class NullAudioOutput : public AudioOutput {
  public:
    void Attach(Mixer& mixer) override { mixer_ = &mixer; }
    void Detach() override { mixer_ = nullptr; }
    void Advance(double seconds) override;

  private:
    Mixer* mixer_ = nullptr;
    double owed_ = 0; // frames of time not yet pulled (fractions carry over)
    std::vector<float> buffer_;
};

} // namespace engine
