#pragma once

#include "engine/remote_config/remote_config.h"
#include "engine/remote_config/scripted_backend.h"
#include "engine/review/review_service.h"
#include "engine/review/scripted_review_backend.h"
#include "game/services/CloudInitialize.h"
#include "game/services/IFAnalytics.h"
#include "game/services/RatingManager.h"
#include "tests/game/menus/menu_world.h"

// The real scenes with scripted services: a remote configuration and a store review service that
// the test answers, and the class-wide state of the services as a fresh process has it.
struct ServicesWorld : MenuWorld {
    engine::ScriptedBackend* remote = nullptr;
    std::shared_ptr<engine::ScriptedReviewBackend> review = std::make_shared<engine::ScriptedReviewBackend>();

    explicit ServicesWorld(engine::DependencyStatus status = engine::DependencyStatus::Available) {
        CloudInitialize::CompleteScreen.reset();
        RatingManager::countedLaunch = 0;
        auto scripted = std::make_unique<engine::ScriptedBackend>(status);
        remote = scripted.get();
        engine::RemoteConfigOf(world).SetBackend(std::move(scripted));
        engine::ReviewServiceOf(world).SetBackend(review);
    }
    ~ServicesWorld() {
        CloudInitialize::ModeUnlock.reset();
        CloudInitialize::CompleteScreen.reset();
        RatingManager::countedLaunch = 0;
    }
    bool Logged(engine::LogLevel level, const std::string& text) {
        for (const engine::LogLine& line : log.lines())
            if (line.level == level && line.text == text) return true;
        return false;
    }
};
