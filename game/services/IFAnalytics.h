#pragma once

#include "engine/core/component.h"

#include <string>

// An analytics facade kept for scenes that expect one; its operations record nothing.
class IFAnalytics : public engine::Component {
  public:
    static inline IFAnalytics* Instance = nullptr;

    void OnCreated() override { Instance = this; }
    void OnDestroyed() override {
        if (Instance == this) Instance = nullptr;
    }

    void LevelStartEvent(std::string levelNumber);
    void LevelCompleteEvent(std::string levelNumber);
    void CPClickedNative(std::string packageName);
    void CPClickedRectangle(std::string packageName);
};
