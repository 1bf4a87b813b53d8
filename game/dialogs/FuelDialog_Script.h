#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class AudioSource;
class SceneObject;
class Text;
} // namespace engine

// The fuel station: the player puts money ("PlayerEarning") into fuel in steps of 100 and pays on
// "Fill". The world crawls while it is open.
class FuelDialog_Script : public PausingDialog {
  public:
    static constexpr int kStep = 100;
    static constexpr float kFuelPerStep = 5.0f;
    static constexpr float kFullTank = 100.0f;

    engine::Ref<engine::Text> userEarningText; // "$" and the money left in this opening
    engine::Ref<engine::Text> fuelFillingText; // money put into fuel so far
    int earning = 0;                           // working copy of "PlayerEarning" while open
    int fuelAmount = 0;                        // money put into fuel in this opening
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr fuelRefill;
    float tempFuel = 0; // fuel bought over the component's life; not reset on closing
    engine::Ref<engine::SceneObject> videoRewardedAdDialog;

    void OnActivated() override;
    void OnDeactivated() override;

    void Buttons(std::string name);

  private:
    void plus();
    void minus();
    void fill();
    void showAmounts();
};
