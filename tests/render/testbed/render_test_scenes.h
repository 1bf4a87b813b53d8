#pragma once

#include <glm/glm.hpp>

// Scenes with a known layout for the drawing tests, built the same way in the test (headless, to
// work out where things land on screen) and in the testbed program (which draws them).
//
// "RenderTest": a grass field under a day sky, a red box at the origin with its shadow falling
// behind it to the right, a half-filled progress ring left of the box, a yellow title on a dark panel at the
// top left and a magenta bar filled halfway at the bottom left. Cameras "MainCam" (active) and
// "TopCam" (inactive, looking straight down at the box).
// "RenderTestNight": the same at night: night sky, the sun's object off, a street lamp left of the box.
// "RenderBusy": 2,000 mesh instances and 100 UI elements, for frame times.
namespace render_test {

inline constexpr glm::vec3 kSunDirection{0.5f, -0.75f, 0.45f}; // normalised when used
inline constexpr glm::vec3 kMainCameraPosition{0.0f, 4.0f, -10.0f};
inline constexpr glm::vec3 kLookAt{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRingBase{-4.0f, 0.0f, 0.0f};
inline constexpr float kRingHeight = 2.0f;
inline constexpr float kRingRadius = 1.2f;
inline constexpr glm::vec3 kLampPole{-6.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kLampPosition{-6.0f, 5.5f, 2.2f}; // the light, under the lamp head

// The canvas layout, in pixels of a 1280 x 720 screen (y down).
inline constexpr glm::vec2 kTitleMin{20, 20}, kTitleMax{440, 130};
inline constexpr glm::vec2 kBarMin{20, 660}, kBarMax{420, 700};

// Registers the scenes (once).
void RegisterScenes();

} // namespace render_test
