#include "game/services/RatingManager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace {
const auto registered = engine::Reflect<RatingManager>("RatingManager")
                            .Field("rateGame", &RatingManager::rateGame)
                            .Op("Init", &RatingManager::Init);
} // namespace

void RatingManager::Init() {
    engine::PreferenceStore* prefs = world().prefs();
    if (countedLaunch == 0 && prefs) {
        countedLaunch = prefs->GetInt("gameOpenCounter") + 1;
        prefs->SetInt("gameOpenCounter", countedLaunch);
    }
    if (rateGame && countedLaunch > 0) rateGame->Init(countedLaunch);
}
