/*
 * Holds fixed colours as compile-time RGBA constants, with channels as floats from 0 to 1. The
 * constants are inline, so source files that include the header share one object for each colour
 * and need no separate definition. Mesh code passes them as vertex colours, and BuildingStyle
 * takes its default wall, window and roof from here. Code that wants a variation scales a copy, as
 * shade in scenery.cpp does, so changing a value here shifts the variations with it.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine::palette {

// The one palette of the game's look: soft, slightly desaturated colours that read well under fog.
inline constexpr glm::vec4 kWhite{1.00f, 1.00f, 1.00f, 1.0f};
inline constexpr glm::vec4 kOffWhite{0.93f, 0.92f, 0.88f, 1.0f};
inline constexpr glm::vec4 kCharcoal{0.17f, 0.18f, 0.20f, 1.0f};
inline constexpr glm::vec4 kAsphalt{0.27f, 0.28f, 0.30f, 1.0f};
inline constexpr glm::vec4 kConcrete{0.62f, 0.62f, 0.60f, 1.0f};
inline constexpr glm::vec4 kGrass{0.42f, 0.62f, 0.30f, 1.0f};
inline constexpr glm::vec4 kDarkGrass{0.30f, 0.49f, 0.24f, 1.0f};
// Tree scales this and kPine by a factor from 0.9 up to just under 1.1. The largest channel, 0.56,
// then stays below 0.62, so the tint never pushes a channel past 1.
inline constexpr glm::vec4 kLeaf{0.33f, 0.56f, 0.27f, 1.0f};
inline constexpr glm::vec4 kPine{0.22f, 0.42f, 0.26f, 1.0f};
inline constexpr glm::vec4 kBark{0.45f, 0.32f, 0.22f, 1.0f};
inline constexpr glm::vec4 kSand{0.86f, 0.78f, 0.58f, 1.0f};
inline constexpr glm::vec4 kWater{0.20f, 0.50f, 0.72f, 1.0f};
inline constexpr glm::vec4 kRed{0.86f, 0.22f, 0.20f, 1.0f};
inline constexpr glm::vec4 kOrange{0.95f, 0.55f, 0.18f, 1.0f};
inline constexpr glm::vec4 kYellow{0.98f, 0.82f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGreen{0.30f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 kTeal{0.18f, 0.62f, 0.62f, 1.0f};
inline constexpr glm::vec4 kBlue{0.22f, 0.45f, 0.82f, 1.0f};
inline constexpr glm::vec4 kNavy{0.14f, 0.20f, 0.38f, 1.0f};
inline constexpr glm::vec4 kPurple{0.52f, 0.34f, 0.72f, 1.0f};
inline constexpr glm::vec4 kPink{0.93f, 0.50f, 0.62f, 1.0f};
inline constexpr glm::vec4 kBrick{0.70f, 0.40f, 0.32f, 1.0f};
inline constexpr glm::vec4 kStone{0.78f, 0.74f, 0.66f, 1.0f};
inline constexpr glm::vec4 kGlass{0.45f, 0.62f, 0.75f, 1.0f};
inline constexpr glm::vec4 kNightGlass{0.95f, 0.85f, 0.50f, 1.0f};
inline constexpr glm::vec4 kChrome{0.80f, 0.82f, 0.85f, 1.0f};
inline constexpr glm::vec4 kRubber{0.12f, 0.12f, 0.13f, 1.0f};
inline constexpr glm::vec4 kHeadlight{1.00f, 0.96f, 0.80f, 1.0f};
inline constexpr glm::vec4 kTaillight{0.90f, 0.10f, 0.12f, 1.0f};

// Sky colours by day and by night.
inline constexpr glm::vec4 kDayZenith{0.36f, 0.60f, 0.90f, 1.0f};
inline constexpr glm::vec4 kDayHorizon{0.78f, 0.88f, 0.96f, 1.0f};
inline constexpr glm::vec4 kNightZenith{0.02f, 0.03f, 0.09f, 1.0f};
inline constexpr glm::vec4 kNightHorizon{0.10f, 0.13f, 0.25f, 1.0f};

// Interface colours.
inline constexpr glm::vec4 kPanel{0.10f, 0.13f, 0.20f, 0.92f};
// This and kPanel are the two colours here with alpha below 1, so they must be drawn with blending
// for anything behind them to show through.
inline constexpr glm::vec4 kPanelLight{0.20f, 0.25f, 0.36f, 0.95f};
inline constexpr glm::vec4 kAccent{0.98f, 0.70f, 0.15f, 1.0f};
inline constexpr glm::vec4 kAccentPressed{0.85f, 0.55f, 0.08f, 1.0f};
inline constexpr glm::vec4 kMoney{0.35f, 0.80f, 0.40f, 1.0f};

} // namespace engine::palette
