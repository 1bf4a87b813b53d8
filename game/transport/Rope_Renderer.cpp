/*
 * Feeds a line renderer two points each frame, this object's position and the target's.
 */
#include "game/transport/Rope_Renderer.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"

void Rope_Renderer::OnUpdate() {
    // The list is a reflected field and can have another length; the two writes below need both
    // elements.
    if (points.size() != 2) points.resize(2);
    points[0] = transform().position();
    // Without a target the far end keeps its last value.
    if (target) points[1] = target->transform().position();
    if (lineRenderer) lineRenderer->SetPositions(points);
}

namespace {
const auto registered = engine::Reflect<Rope_Renderer>("Rope_Renderer")
                            .Field("target", &Rope_Renderer::target)
                            .Field("lineRenderer", &Rope_Renderer::lineRenderer)
                            .Field("points", &Rope_Renderer::points);
} // namespace
