#pragma once

#include "engine/render/frame_plan.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class LineRenderer;
class ParticleSystem;
class ProgressRing;

// Camera-facing triangles built on the CPU each frame, appended to `out` (two triangles a quad).

// A ribbon through the line's points, turned about each segment towards the eye.
void AppendLineRibbon(const LineRenderer& line, const std::vector<glm::vec3>& worldPoints, glm::vec3 eye,
                      std::vector<DynamicVertex>& out);
// One spinning square per particle, fading out over the last 30 % of its life.
void AppendParticles(const ParticleSystem& system, glm::vec3 cameraRight, glm::vec3 cameraUp,
                     std::vector<DynamicVertex>& out);
// The ring's dim track and, in front of it, the filled arc clockwise from the top.
void AppendProgressRing(const ProgressRing& ring, glm::vec3 eye, glm::vec3 cameraRight, glm::vec3 cameraUp,
                        std::vector<DynamicVertex>& out);

} // namespace engine
