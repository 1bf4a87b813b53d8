#pragma once

// Two small scenes under test-only names that hold what a gameplay scene holds for its dialogs: the
// HUD canvas with every in-game dialog, the ad manager (it survives loads, so it is made once) and a
// camera. Used by the dialog tests and by the console scenarios' testbed.

#include "engine/core/catalog.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/ads/BigBanner.h"
#include "game/ads/CenterTopBannerScript.h"
#include "game/ads/IAdManager.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/LeftTopBannerScript.h"
#include "game/ads/PrimaryInterstitial.h"
#include "game/ads/PrimaryInterstitialNoMed.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/ads/RightTopBannerScript.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/scenes/dialogs/in_game_dialogs.h"
#include "game/scenes/ui_kit.h"

namespace dialog_tests {

inline constexpr const char* kTransportTestScene = "DialogsTransportTest";
inline constexpr const char* kParkingTestScene = "DialogsParkingTest";

inline void BuildAdManager(engine::World& world) {
    engine::SceneObject* object = world.CreateObject("AdManager");
    auto* manager = object->AddComponent<IAdManager>();
    manager->leftTopBannerScript = object->AddComponent<LeftTopBannerScript>();
    manager->rightTopBannerScript = object->AddComponent<RightTopBannerScript>();
    manager->centerTopBannerScript = object->AddComponent<CenterTopBannerScript>();
    manager->bigBannerScript = object->AddComponent<BigBanner>();
    manager->primaryInterstitial = object->AddComponent<PrimaryInterstitial>();
    manager->primaryInterstitialNoMediation = object->AddComponent<PrimaryInterstitialNoMed>();
    manager->primaryRewardedScript = object->AddComponent<PrimaryRewardedAd>();
    manager->videoAdScript = object->AddComponent<IVideoAds>();
}

// The dialogs of a gameplay scene with a camera; no ad manager.
inline void BuildDialogsScene(engine::World& world, in_game_dialogs::Scene scene) {
    engine::SceneObject* camera = world.CreateObject("GameCamera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::SceneObject* canvas = ui_kit::Canvas(world, "Canvas");
    in_game_dialogs::Build(*canvas, scene);
    world.FindAnyByName(in_game_dialogs::kMessage)->GetComponent<Message_Dialog>()->MainCam = camera;
}

inline void RegisterScenes() {
    static const bool registered = [] {
        for (auto [name, scene] : {std::pair{kTransportTestScene, in_game_dialogs::Scene::transport},
                                   std::pair{kParkingTestScene, in_game_dialogs::Scene::parking}}) {
            engine::SceneCatalog::Register(name, [scene](engine::World& world) {
                if (!IAdManager::Instance) BuildAdManager(world);
                BuildDialogsScene(world, scene);
            });
        }
        return true;
    }();
    (void)registered;
}

} // namespace dialog_tests
