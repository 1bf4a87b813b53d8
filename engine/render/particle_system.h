#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A burst of small flat pieces (confetti, sparks) thrown up from the object's position, falling and
// fading out. Particles live in world space, so moving the object later does not drag them along.
class ParticleSystem : public Component {
  public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float age;
        float lifetime;
        float size;
        float spin; // radians, turning as it flies
        float spinSpeed;
    };

    int burstCount = 120;
    float lifetime = 2.0f;     // seconds, each particle varies by +-25 %
    float startSpeed = 9.0f;   // metres per second
    float spreadAngle = 35.0f; // degrees from the object's up axis
    float gravity = 6.0f;      // metres per second squared, downwards
    float drag = 0.6f;         // fraction of speed lost per second
    float startSize = 0.22f;
    bool playOnAwake = true;
    bool looping = false; // burst again whenever the last one has faded
    std::uint32_t seed = 1;
    std::vector<glm::vec4> colors; // picked at random; empty: the palette's bright colours

    void Play();
    void Stop(); // clears every particle
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Moves the particles on by `dt` seconds (the world's frame does this).
    void Simulate(float dt);

    void OnStart() override;
    void OnUpdate() override;
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    float random(); // 0..1
    std::vector<Particle> particles_;
    std::uint32_t state_ = 0;
    bool playing_ = false;
};

} // namespace engine
