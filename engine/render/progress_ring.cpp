/*
 * Lists the ring in the world's render scene while it is active and registers its adjustable
 * fields by name; no geometry is made here.
 */
#include "engine/render/progress_ring.h"

#include "engine/core/registry.h"
#include "engine/render/render_scene.h"

namespace engine {

void ProgressRing::OnActivated() { RenderSceneOf(world()).Add(*this); }
// The scene holds a bare pointer, so the ring must leave its list before it is destroyed.
void ProgressRing::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
const auto registered = Reflect<ProgressRing>("ProgressRing")
                            .Field("fill", &ProgressRing::fill)
                            .Field("radius", &ProgressRing::radius)
                            .Field("height", &ProgressRing::height)
                            .Field("color", &ProgressRing::color);
} // namespace

} // namespace engine
