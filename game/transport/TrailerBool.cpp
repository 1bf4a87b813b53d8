/*
 * Clears isMissionDone on start, which lets Trailer_Connector's trigger accept a trailer again.
 */
#include "game/transport/TrailerBool.h"

#include "engine/core/registry.h"
#include "game/state/Game_Manager.h"

void TrailerBool::OnStart() { Game_Manager::Instance()->isMissionDone = false; }

namespace {
const auto registered = engine::Reflect<TrailerBool>("TrailerBool");
} // namespace
