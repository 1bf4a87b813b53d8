/*
 * Enters a light in its world's render scene while it is active and registers its fields by name.
 */
#include "engine/render/light.h"

#include "engine/core/registry.h"
#include "engine/render/render_scene.h"

namespace engine {

void Light::OnActivated() { RenderSceneOf(world()).Add(*this); }
void Light::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
// Runs during static initialisation, before main's body needs it; the strings are the names the
// fields are registered under.
const auto registered = Reflect<Light>("Light")
                            .Field("type", &Light::type)
                            .Field("color", &Light::color)
                            .Field("intensity", &Light::intensity)
                            .Field("range", &Light::range)
                            .Field("spotAngle", &Light::spotAngle)
                            .Field("shadows", &Light::shadows)
                            .Field("nightOnly", &Light::nightOnly);
} // namespace

} // namespace engine
