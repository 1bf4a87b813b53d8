#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"

#include <functional>

namespace engine {

enum class SignalLight { green, amber, red };
template <>
struct EnumNames<SignalLight> {
    static constexpr EnumName kValues[] = {{"green", 0}, {"amber", 1}, {"red", 2}};
};

// The lights of one junction for the AI traffic: two groups of lanes take turns, each green, then
// amber, then red while the other group goes, with a moment of red for both in between. Runs on
// scaled time, so pausing the game holds the lights.
class TrafficSignal : public Component {
  public:
    float greenSeconds = 12.0f;
    float amberSeconds = 3.0f;
    float allRedSeconds = 1.5f;
    float offset = 0.0f; // seconds into the cycle at the start, so junctions do not switch together
    // Lights shown by something else (a junction whose lamps run their own cycle): when set, LightOf
    // asks it and the timings above are not used, so the traffic obeys exactly what the lamps show.
    std::function<SignalLight(int group)> lightsFrom;

    SignalLight LightOf(int group) const;
    float cycleSeconds() const { return 2.0f * (greenSeconds + amberSeconds + allRedSeconds); }

    void OnActivated() override;
    void OnUpdate() override;

  private:
    float clock_ = 0.0f;
};

} // namespace engine
