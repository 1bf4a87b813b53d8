/*
 * Simulates bursts of particles. Play appends a burst to whatever is still in flight; Simulate,
 * run every frame, ages and moves the particles, drops the expired ones and, once none are left,
 * either plays again or ends. All variation comes from one generator whose state runs on from
 * burst to burst, so adding or reordering random() calls changes how every burst looks.
 */
#include "engine/render/particle_system.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
const glm::vec4 kConfetti[] = {palette::kRed,  palette::kYellow, palette::kGreen, palette::kBlue,
                               palette::kPink, palette::kOrange, palette::kTeal,  palette::kWhite};
}

// The state is seeded on the first draw, so a later change to `seed` has no effect. Zero is
// replaced by 1 because xorshift can never leave zero.
float ParticleSystem::random() {
    // xorshift32: cheap, and the same seed gives the same burst.
    if (state_ == 0) state_ = seed ? seed : 1;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A float holds 24 bits exactly, so the result can be 0 but stays just below 1.
    return float(state_ & 0xffffffu) / float(0x1000000);
}

void ParticleSystem::Play() {
    playing_ = true;
    const glm::vec3 origin = transform().position();
    const glm::vec3 up = transform().up(), right = transform().right(), forward = transform().forward();
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < burstCount; ++i) {
        // The square root moves tilts outwards so the pieces don't crowd round the axis: a draw of
        // 0.25 gives half the spread, not a quarter.
        const float tilt = spread * std::sqrt(random());
        const float around = 2.0f * std::numbers::pi_v<float> * random();
        const glm::vec3 dir =
            up * std::cos(tilt) + (right * std::cos(around) + forward * std::sin(around)) * std::sin(tilt);
        Particle p;
        p.position = origin;
        // The factor runs from 0.6 to 1.2, so a start speed of 9 gives 5.4 to 10.8.
        p.velocity = dir * startSpeed * (0.6f + 0.6f * random());
        // The remainder keeps the index in range even if the product rounds up to the number of
        // colours.
        p.color = colors.empty() ? kConfetti[std::size_t(random() * 8) % 8]
                                 : colors[std::size_t(random() * float(colors.size())) % colors.size()];
        p.age = 0;
        p.lifetime = lifetime * (0.75f + 0.5f * random());
        p.size = startSize * (0.7f + 0.6f * random());
        p.spin = 6.3f * random();
        p.spinSpeed = (random() - 0.5f) * 12.0f;
        particles_.push_back(p);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
    // A paused frame stops here, so it can't restart a looping burst either.
    if (dt <= 0) return;
    // With drag 0.6 a step of 1/60 s keeps 0.99 of the velocity. The floor at zero matters for
    // steps over about 1.67 s, which would otherwise reverse it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.spin += p.spinSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Stop clears playing_, which is what keeps a looping system from starting again here. A
    // looping system that was never played stays idle for the same reason.
    if (particles_.empty() && playing_ && looping)
        Play();
    else if (particles_.empty())
        playing_ = false;
}

void ParticleSystem::OnStart() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() { Simulate(world().time().deltaTime); }

void ParticleSystem::OnActivated() { RenderSceneOf(world()).Add(*this); }
void ParticleSystem::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
const auto registered = Reflect<ParticleSystem>("ParticleSystem")
                            .Field("burstCount", &ParticleSystem::burstCount)
                            .Field("lifetime", &ParticleSystem::lifetime)
                            .Field("startSpeed", &ParticleSystem::startSpeed)
                            .Field("spreadAngle", &ParticleSystem::spreadAngle)
                            .Field("gravity", &ParticleSystem::gravity)
                            .Field("startSize", &ParticleSystem::startSize)
                            .Field("playOnAwake", &ParticleSystem::playOnAwake)
                            .Field("looping", &ParticleSystem::looping)
                            .Op("Play", &ParticleSystem::Play)
                            .Op("Stop", &ParticleSystem::Stop)
                            .Op("isPlaying", &ParticleSystem::isPlaying);
} // namespace

} // namespace engine
