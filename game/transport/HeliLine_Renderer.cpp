/*
 * Redraws a two-point line every frame, because either end may have moved. Switching off its own
 * object also ends the updates, and nothing here switches it on again.
 */
#include "game/transport/HeliLine_Renderer.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"

#include <glm/geometric.hpp>

namespace {
constexpr float kArrivalDistance = 50.0f;
} // namespace

void HeliLine_Renderer::OnStart() { heli = world().FindWithTag("Heli"); }

void HeliLine_Renderer::OnUpdate() {
    if (!heli || !target) {
        sceneObject().SetActive(false);
        return;
    }
    const glm::vec3 from = heli->transform().position();
    const glm::vec3 to = target->transform().position();
    // The distance includes height: a target 30 units across and 40 down is exactly 50 away and
    // ends the line.
    if (glm::distance(from, to) <= kArrivalDistance) {
        sceneObject().SetActive(false);
        return;
    }
    // Tested last, so the object is still switched off when no renderer is set.
    if (!lr) return;
    lr->setPositionCount(2);
    lr->SetPosition(0, from);
    lr->SetPosition(1, to);
}

namespace {
const auto registered = engine::Reflect<HeliLine_Renderer>("HeliLine_Renderer")
                            .Field("lr", &HeliLine_Renderer::lr)
                            .Field("heli", &HeliLine_Renderer::heli)
                            .Field("target", &HeliLine_Renderer::target);
} // namespace
