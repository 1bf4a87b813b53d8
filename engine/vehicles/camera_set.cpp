/*
 * Holds a fixed table of camera views per vehicle kind and looks a kind up in it, falling back to
 * the truck's list.
 */
#include "engine/vehicles/camera_set.h"

#include <map>

namespace engine {
namespace {

CameraView chase() { return {"chase", CameraViewKind::chase}; }
CameraView far() { return {"far", CameraViewKind::chase, 1.6f, 1.5f}; }
CameraView rear() { return {"rear", CameraViewKind::rear}; }
CameraView cab(glm::vec3 eye) { return {"cab", CameraViewKind::cab, 1.0f, 1.0f, eye}; }

// Built on the first call and kept for the program's life, so returned references stay valid.
// `std::less<>` lets `find` take a string_view without building a string.
const std::map<std::string, std::vector<CameraView>, std::less<>>& sets() {
    static const std::map<std::string, std::vector<CameraView>, std::less<>> all = {
        {"truck", {chase(), far(), cab({0.0f, 2.9f, 2.2f}), rear()}},
        {"car",
         {chase(),
          far(),
          cab({0.0f, 1.25f, 0.6f}),
          rear(),
          {"overhead", CameraViewKind::overhead, 0.3f, 6.0f}}},
        {"helicopter", {chase(), far()}},
    };
    return all;
}

} // namespace

const std::vector<CameraView>& CameraSetFor(std::string_view vehicleKind) {
    const auto& all = sets();
    const auto it = all.find(vehicleKind);
    // `at` throws if the key is missing, so the "truck" entry must stay.
    return it != all.end() ? it->second : all.at("truck");
}

} // namespace engine
