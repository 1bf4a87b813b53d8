#include "game/services/CloudInitialize.h"

#include "engine/core/registry.h"

namespace {
const auto registered = engine::Reflect<CloudInitialize>("CloudInitialize")
                            .ClassWide()
                            .Static("ModeUnlock", &CloudInitialize::ModeUnlock)
                            .Static("CompleteScreen", &CloudInitialize::CompleteScreen);
} // namespace
