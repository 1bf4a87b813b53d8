#pragma once

#include "engine/core/result.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Every vehicle's tuning, by name, from content/vehicles.json: sections "trucks", "cars",
// "limousines", "motorcycles", "trailers", "helicopters", "traffic" and "pedestrians".
class VehicleCatalog {
  public:
    std::map<std::string, VehicleTuning, std::less<>> vehicles; // trucks, cars, limousines, motorcycles
    std::map<std::string, TrailerTuning, std::less<>> trailers;
    std::map<std::string, HelicopterTuning, std::less<>> helicopters;
    std::map<std::string, TrafficCarTuning, std::less<>> traffic;
    std::map<std::string, PedestrianTuning, std::less<>> pedestrians;

    const VehicleTuning* vehicle(std::string_view name) const;
    const TrailerTuning* trailer(std::string_view name) const;
    const HelicopterTuning* helicopter(std::string_view name) const;
    const TrafficCarTuning* trafficCar(std::string_view name) const;
    const PedestrianTuning* pedestrian(std::string_view name) const;

    // Reads a vehicles file. A bad file fails with "FILE: ENTRY: what is wrong" (an unknown key, a
    // missing value, an impossible one).
    static Result<VehicleCatalog> Load(const std::filesystem::path& file);
    static Result<VehicleCatalog> Parse(const std::string& text, const std::string& file);

    // The game's catalog: content/vehicles.json, read on first use (a bad file is logged and
    // leaves the catalog empty).
    static const VehicleCatalog& Current();
    static void SetCurrent(VehicleCatalog catalog);
};

} // namespace engine
