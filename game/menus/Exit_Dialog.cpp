#include "game/menus/Exit_Dialog.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/ads/IAdManager.h"
#include "game/services/StoreLink.h"
#include "game/state/GameConfig.h"

#include <SDL.h>

namespace {
// Asks the window loop to end the game the way closing the window does. A headless run has no
// window to close; its script decides when it ends.
void quitApplication() {
    engine::Log::Info("Exit_Dialog: the player quits the game");
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
} // namespace

void Exit_Dialog::OnActivated() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryInterstitial();
}

void Exit_Dialog::Buttons(std::string name) {
    if (name == "No")
        Invoke("DisableDialog", kCloseDelay);
    else if (name == "RateUs")
        StoreLink::Open(world(), StoreLink::AppDetailsLink(GameConfig::Current()));
    else if (name == "Yes")
        quitApplication();
}

void Exit_Dialog::DisableDialog() { sceneObject().SetActive(false); }

namespace {
const auto registered = engine::Reflect<Exit_Dialog>("Exit_Dialog")
                            .Field("backGroundRectTrans", &Exit_Dialog::backGroundRectTrans)
                            .Op("Buttons", &Exit_Dialog::Buttons)
                            .Op("DisableDialog", &Exit_Dialog::DisableDialog);
} // namespace
