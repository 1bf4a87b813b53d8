#include "game/scenes/main_scene/world_layout.h"

#include "game/scenes/kit/templates/transport_models.h"

#include <cmath>

namespace main_world {

std::string JunctionName(int xi, int zi) { return "J" + std::to_string(xi) + std::to_string(zi); }

const std::vector<Anchor>& Anchors() {
    static const std::vector<Anchor> anchors = [] {
        std::vector<Anchor> a;
        for (int k = 0; k < kDepotSlots; ++k) {
            const float z = -185.0f + 25.0f * float(k);
            a.push_back({"DepotTrailer" + std::to_string(k), {-255.0f, 1.45f, z}, 90.0f});
            // The truck waits 16 m ahead of the trailer's kingpin, to back up to it.
            a.push_back({"DepotTruck" + std::to_string(k), {-239.0f, 0.3f, z}, 90.0f});
        }
        for (int k = 0; k < kTerminalSlots; ++k) {
            const float z = 125.0f + 25.0f * float(k);
            a.push_back({"TerminalCarrier" + std::to_string(k), {-225.0f, 1.45f, z}, 90.0f});
            // The limousine carrier's longer deck ends at the same ramp.
            a.push_back({"TerminalLimoCarrier" + std::to_string(k),
                         {-225.0f + transport_models::kLimoDeckExtra, 1.45f, z},
                         90.0f});
            a.push_back({"TerminalRamp" + std::to_string(k), {-238.6f - kCarrierRampLength, 0.0f, z}, 90.0f});
            a.push_back({"TerminalStart" + std::to_string(k), {-262.0f, 0.3f, z}, 90.0f});
        }
        a.push_back({"HeliPadNorthWest", {-40.0f, 0.0f, 250.0f}, 180.0f});
        a.push_back({"HeliPadNorthEast", {40.0f, 0.0f, 250.0f}, 180.0f});
        a.push_back({"HeliPadQuay", {236.0f, 0.0f, 178.0f}, 270.0f});
        a.push_back({"HeliPadPlaza", {0.0f, 0.0f, -252.0f}, 0.0f});
        a.push_back({"HeliPadHotel", {-50.0f, 0.0f, 165.0f}, 180.0f});
        a.push_back({"HeliPadDepot", {-250.0f, 0.0f, -62.0f}, 90.0f});
        a.push_back({"FerryBerth", {275.0f, 0.0f, 0.0f}, 0.0f});
        a.push_back({"Transporter", {-45.0f, 0.3f, -268.0f}, 90.0f});
        for (const Area& lot : kLots)
            a.push_back({lot.name, {lot.centre().x, 0.0f, lot.centre().y}, 0.0f});
        a.push_back({"QuayCentre", {234.0f, 0.0f, 0.0f}, 0.0f});
        a.push_back({"PlazaCentre", {0.0f, 0.0f, -251.0f}, 0.0f});
        return a;
    }();
    return anchors;
}

const Anchor* FindAnchor(const std::string& name) {
    for (const Anchor& a : Anchors())
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<Area> CityBlocks() {
    std::vector<Area> blocks;
    const float half = kRoadWidth * 0.5f;
    for (int xi = 0; xi + 1 < kRoadLines; ++xi)
        for (int zi = 0; zi + 1 < kRoadLines; ++zi)
            blocks.push_back({"Block",
                              {RoadLine(xi) + half, RoadLine(zi) + half},
                              {RoadLine(xi + 1) - half, RoadLine(zi + 1) - half}});
    return blocks;
}

bool IsLot(const Area& block) {
    for (const Area& lot : kLots)
        if (std::abs(lot.centre().x - block.centre().x) < 1.0f &&
            std::abs(lot.centre().y - block.centre().y) < 1.0f)
            return true;
    return false;
}

} // namespace main_world
