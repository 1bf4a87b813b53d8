#include "game/services/IFAnalytics.h"

#include "engine/core/registry.h"

namespace {
const auto registered = engine::Reflect<IFAnalytics>("IFAnalytics")
                            .Op("LevelStartEvent", &IFAnalytics::LevelStartEvent)
                            .Op("LevelCompleteEvent", &IFAnalytics::LevelCompleteEvent)
                            .Op("CPClickedNative", &IFAnalytics::CPClickedNative)
                            .Op("CPClickedRectangle", &IFAnalytics::CPClickedRectangle);
} // namespace

void IFAnalytics::LevelStartEvent(std::string) {}
void IFAnalytics::LevelCompleteEvent(std::string) {}
void IFAnalytics::CPClickedNative(std::string) {}
void IFAnalytics::CPClickedRectangle(std::string) {}
