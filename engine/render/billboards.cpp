/*
 * Builds camera-facing triangles for lines, particles and progress rings, all through quad, which
 * appends six vertices to out. Lines turn each segment towards the eye position, while particles
 * and rings lie in the plane of the right and up vectors they are given. Nothing is cleared, so
 * several calls can gather in one vector.
 */
#include "engine/render/billboards.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/progress_ring.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

void quad(std::vector<DynamicVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca,
          glm::vec4 cb, glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 1}) {
    // a-b along one edge at colour ca, d-c along the other at cb.
    out.push_back({a, ca, {ua.x, ua.y}});
    // The triangles a-b-c and a-c-d share the diagonal a-c, so callers must pass the corners in
    // order around the outline.
    out.push_back({b, ca, {ub.x, ua.y}});
    out.push_back({c, cb, {ub.x, ub.y}});
    out.push_back({a, ca, {ua.x, ua.y}});
    out.push_back({c, cb, {ub.x, ub.y}});
    out.push_back({d, cb, {ua.x, ub.y}});
}

} // namespace

void AppendLineRibbon(const LineRenderer& line, const std::vector<glm::vec3>& points, glm::vec3 eye,
                      std::vector<DynamicVertex>& out) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 p0 = points[i], p1 = points[i + 1];
        // The cross product is at right angles to both the segment and the line from its middle to
        // the eye, so widening along it turns the ribbon's flat face to the eye.
        glm::vec3 side = glm::cross(p1 - p0, eye - (p0 + p1) * 0.5f);
        if (glm::dot(side, side) < 1e-12f) continue; // seen end on
        side = glm::normalize(side) * 0.5f;
        // t goes by point index, not by length: three points give 0, 0.5 and 1. The loop body
        // needs two points, so n - 1 is not zero here.
        const float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
        const float w0 = glm::mix(line.startWidth, line.endWidth, t0);
        const float w1 = glm::mix(line.startWidth, line.endWidth, t1);
        const glm::vec4 c0 = glm::mix(line.startColor, line.endColor, t0);
        const glm::vec4 c1 = glm::mix(line.startColor, line.endColor, t1);
        quad(out, p0 - side * w0, p0 + side * w0, p1 + side * w1, p1 - side * w1, c0, c1, {0, t0}, {1, t1});
    }
}

void AppendParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up,
                     std::vector<DynamicVertex>& out) {
    for (const ParticleSystem::Particle& p : system.particles()) {
        // At 85 % of its life a particle has fade 1 - 0.15 / 0.3 = 0.5; before 70 % the clamp
        // holds it at 1.
        const float fade = 1.0f - std::clamp((p.age / p.lifetime - 0.7f) / 0.3f, 0.0f, 1.0f);
        const glm::vec4 c{glm::vec3(p.color), p.color.a * fade};
        const float cs = std::cos(p.spin) * p.size * 0.5f, sn = std::sin(p.spin) * p.size * 0.5f;
        const glm::vec3 r = right * cs + up * sn, u = up * cs - right * sn;
        quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c);
    }
}

void AppendProgressRing(const ProgressRing& ring, glm::vec3 eye, glm::vec3 right, glm::vec3 up,
                        std::vector<DynamicVertex>& out) {
    const glm::vec3 centre = ring.transform().position() + glm::vec3(0, ring.height, 0);
    // Stays zero when the eye sits on the centre, where there is no direction to normalise; lift
    // then has no effect.
    const glm::vec3 towardEye =
        glm::length(eye - centre) > 1e-4f ? glm::normalize(eye - centre) : glm::vec3(0.0f);
    auto arc = [&](float to, float inner, float outer, glm::vec4 color, float lift) {
        constexpr int kSegmentsPerTurn = 40;
        // A full turn takes 40 steps and a quarter turn 10; rounding up gives even a tiny arc one
        // step.
        const int steps = std::max(1, int(std::ceil(float(kSegmentsPerTurn) * to)));
        const glm::vec3 c = centre + towardEye * lift;
        for (int i = 0; i < steps; ++i) {
            const float a0 = kTau * to * float(i) / float(steps),
                        a1 = kTau * to * float(i + 1) / float(steps);
            // Angle 0 points along up and a quarter turn along right, which is what makes the arc
            // run clockwise.
            const glm::vec3 d0 = up * std::cos(a0) + right * std::sin(a0);
            const glm::vec3 d1 = up * std::cos(a1) + right * std::sin(a1);
            quad(out, c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner, color, color);
        }
    };
    const float inner = ring.radius - ring.thickness * 0.5f, outer = ring.radius + ring.thickness * 0.5f;
    // The track reaches 0.04 beyond the fill on both edges, leaving a border around it.
    arc(1.0f, inner - 0.04f, outer + 0.04f, ring.trackColor, 0.0f);
    const float fill = std::clamp(ring.fill, 0.0f, 1.0f);
    if (fill > 0.0f) arc(fill, inner, outer, ring.color, 0.02f); // a little nearer the eye than the track
}

} // namespace engine
