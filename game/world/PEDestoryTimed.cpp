/*
 * Registers the empty marker type by name, with no fields.
 */
#include "game/world/PEDestoryTimed.h"

#include "engine/core/registry.h"

namespace {
const auto registered = engine::Reflect<PEDestoryTimed>("PEDestoryTimed");
} // namespace
