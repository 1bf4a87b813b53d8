/*
 * Sells fuel against the stored purse, using a working copy while the dialog is open. Opening
 * copies the purse into earning and slows the world; plus and minus then move money between
 * earning and fuelAmount without touching the store. Only fill writes the purse, so cancelling
 * costs nothing. Closing clears both working amounts and restores time unless another dialog is
 * open.
 */
#include "game/dialogs/FuelDialog_Script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/dialogs/DialogActions.h"
#include "game/state/ModalDialogs.h"

namespace {
constexpr const char* kPurse = "PlayerEarning";
// At this scale one second of game time lasts 100 real seconds.
constexpr float kFuelTimeScale = 0.01f;
} // namespace

void FuelDialog_Script::OnActivated() {
    // A refused opening must leave before the time scale is changed, since another dialog may be
    // relying on its own value.
    if (ModalDialogs::RefusedOpening(*this)) return;
    if (audioSource) {
        audioSource->loop = false;
        // The clip is only prepared here; fill plays it, and only when fuel was bought.
        audioSource->clip = fuelRefill;
    }
    engine::PreferenceStore* prefs = world().prefs();
    earning = prefs ? prefs->GetInt(kPurse) : 0;
    if (userEarningText) userEarningText->text = "$" + std::to_string(earning);
    if (fuelFillingText) fuelFillingText->text = "0";
    DialogActions::SetTimeScale(world(), kFuelTimeScale);
}

void FuelDialog_Script::OnDeactivated() {
    earning = 0;
    fuelAmount = 0;
    // With another dialog still open, setting 1.0 here would end the slowdown that dialog depends
    // on.
    if (!ModalDialogs::AnotherOpen(*this)) DialogActions::SetTimeScale(world(), 1.0f); // refused: not ours
}

void FuelDialog_Script::Buttons(std::string name) {
    if (name == "Plus")
        plus();
    else if (name == "Minus")
        minus();
    else if (name == "Fill")
        fill();
    else if (name == "Cancel")
        sceneObject().SetActive(false);
    else if (name == "FreeCash")
        DialogActions::SetActive(videoRewardedAdDialog.get(), true);
}

void FuelDialog_Script::plus() {
    // Two separate limits: the money left must cover a whole step, and the tank level in tempFuel
    // must be below full. Either one refuses the step and leaves the amounts unchanged.
    if (earning < kStep || tempFuel >= kFullTank) {
        // Shows what has been chosen so far, so a purse too small for even one step gives "Max 0".
        if (fuelFillingText) fuelFillingText->text = "Max " + std::to_string(fuelAmount);
        return;
    }
    // The same step leaves earning and enters fuelAmount, so their sum stays equal to the purse
    // read on opening.
    earning -= kStep;
    fuelAmount += kStep;
    tempFuel += kFuelPerStep;
    showAmounts();
}

void FuelDialog_Script::minus() {
    // Only money put in since the dialog opened can be taken back, because closing sets fuelAmount
    // to 0.
    if (fuelAmount < kStep) return;
    earning += kStep;
    fuelAmount -= kStep;
    tempFuel -= kFuelPerStep;
    showAmounts();
}

void FuelDialog_Script::fill() {
    DialogActions::SetTimeScale(world(), 1.0f);
    if (fuelAmount > 0) {
        if (audioSource) audioSource->Play();
        // Subtracts from a fresh read instead of storing earning, so a change to the purse while
        // the dialog was open is kept. Opened at 500 with 200 chosen, and the store now at 600,
        // this leaves 400; writing earning would leave 300.
        if (engine::PreferenceStore* prefs = world().prefs())
            prefs->SetInt(kPurse, prefs->GetInt(kPurse) - fuelAmount);
        else
            engine::Log::Error("FuelDialog_Script: no preference store; the fuel was not charged");
    }
    // Closing comes last because deactivation zeroes fuelAmount, which the charge above still
    // needs.
    sceneObject().SetActive(false);
}

void FuelDialog_Script::showAmounts() {
    if (userEarningText) userEarningText->text = "$" + std::to_string(earning);
    if (fuelFillingText) fuelFillingText->text = std::to_string(fuelAmount);
}

namespace {
const auto registered = engine::Reflect<FuelDialog_Script>("FuelDialog_Script")
                            .Field("userEarningText", &FuelDialog_Script::userEarningText)
                            .Field("fuelFillingText", &FuelDialog_Script::fuelFillingText)
                            .Field("earning", &FuelDialog_Script::earning)
                            .Field("fuelAmount", &FuelDialog_Script::fuelAmount)
                            .Field("audioSource", &FuelDialog_Script::audioSource)
                            .Field("fuelRefill", &FuelDialog_Script::fuelRefill)
                            .Field("tempFuel", &FuelDialog_Script::tempFuel)
                            .Field("videoRewardedAdDialog", &FuelDialog_Script::videoRewardedAdDialog)
                            .Op("Buttons", &FuelDialog_Script::Buttons);
} // namespace
