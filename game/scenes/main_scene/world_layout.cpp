/*
 * Answers questions about the world's ground plan from the constants in the header and the places
 * in the content file.
 */
#include "game/scenes/main_scene/world_layout.h"

#include <cmath>

namespace main_world {

std::string JunctionName(int xi, int zi) { return "J" + std::to_string(xi) + std::to_string(zi); }

const std::vector<Anchor>& Anchors() { return world_content::World().places; }

const Anchor* FindAnchor(const std::string& name) {
    for (const Anchor& a : Anchors())
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<Area> CityBlocks() {
    std::vector<Area> blocks;
    const float half = kRoadWidth * 0.5f;
    // Five road lines bound four blocks a side, hence the stop one line early: 16 blocks, the
    // first from -194 to -106 on both axes.
    for (int xi = 0; xi + 1 < kRoadLines; ++xi)
        for (int zi = 0; zi + 1 < kRoadLines; ++zi)
            blocks.push_back({"Block",
                              {RoadLine(xi) + half, RoadLine(zi) + half},
                              {RoadLine(xi + 1) - half, RoadLine(zi + 1) - half}});
    return blocks;
}

bool IsLot(const Area& block) {
    // Centres are compared with a metre's slack, so that float rounding in the edges does not
    // matter.
    for (const Area& lot : kLots)
        if (std::abs(lot.centre().x - block.centre().x) < 1.0f &&
            std::abs(lot.centre().y - block.centre().y) < 1.0f)
            return true;
    return false;
}

} // namespace main_world
