// The camera set: the camera key cycles the views of the vehicle's kind, each view frames the vehicle,
// and the choice is kept in the player's settings.
#include "engine/settings/settings.h"
#include "engine/vehicles/vehicle_camera.h"
#include "vehicle_fixture.h"

#include <filesystem>

using engine::SceneObject;

namespace {

// Runs a vehicle camera on a spawned car through simulated frames and checks where it ends up
// relative to that car. Settings are global state shared between tests, so they are reset before
// the camera exists and again on teardown; otherwise a view kept by one test would be the starting
// view of the next. Tests change the view by key or by name, let frames run, then measure the
// result with the two helpers, which read the live transforms and so mean something only after the
// camera has had frames to move.
class CameraViews : public VehicleTest {
  protected:
    SceneObject* car = nullptr;
    engine::VehicleCamera* camera = nullptr;

    void SetUp() override {
        VehicleTest::SetUp();
        engine::Settings::Reset();
        car = Spawn("car3");
        camera = world.CreateObject("VehicleCamera")->AddComponent<engine::VehicleCamera>();
        camera->vehicleKind = "car";
        camera->SetTarget(car);
    }
    void TearDown() override {
        engine::Settings::Reset();
        VehicleTest::TearDown();
    }
    void PressCameraKey() {
        // One frame with the key down, then one with it up, so that the next call counts as a new
        // press and not as the same key still held.
        for (bool held : {true, false}) {
            engine::Input::OverrideKey(engine::Key::C, held);
            engine::Input::BeginFrame(kFrame);
            world.Frame(kFrame);
        }
    }
    // How far ahead of the car's origin the camera is, and how high above it.
    glm::vec2 Place() const {
        // The offset is projected on the car's forward axis, and the height is taken in world
        // space. With the car at the origin facing +z and the camera at (0, 3, -8), the result is
        // (-8, 3); a sideways offset does not show.
        const glm::vec3 d = camera->transform().position() - car->transform().position();
        return {glm::dot(d, car->transform().forward()), d.y};
    }
    // Whether the car's middle is in the middle part of the picture.
    bool LooksAtTheCar() const {
        const glm::vec3 to = glm::normalize(car->transform().position() + glm::vec3(0, 0.8f, 0) -
                                            camera->transform().position());
        // A cosine of 0.95 allows about 18 degrees between the camera's axis and the line to the
        // car.
        return glm::dot(camera->transform().forward(), to) > 0.95f;
    }
};

} // namespace

TEST_F(CameraViews, TheCameraKeyCyclesEveryViewOfTheKindAndEachFramesTheCar) {
    RunSeconds(0.5f);
    std::vector<std::string> seen;
    // The loop runs one pass more than there are views, so with five views the sixth pass records
    // the first one again and proves that the cycle wraps.
    for (std::size_t i = 0; i <= engine::CameraSetFor("car").size(); ++i) {
        seen.push_back(camera->viewName());
        const glm::vec2 at = Place();
        switch (camera->view().kind) {
        case engine::CameraViewKind::cab:
            EXPECT_GT(at.x, 0.0f) << "the cab view sits on the car, ahead of its origin";
            EXPECT_LT(glm::length(at), 3.0f);
            EXPECT_GT(glm::dot(camera->transform().forward(), car->transform().forward()), 0.95f);
            break;
        case engine::CameraViewKind::overhead:
            EXPECT_GT(at.y, 12.0f) << "high above";
            EXPECT_TRUE(LooksAtTheCar());
            break;
        default:
            EXPECT_LT(at.x, -5.0f) << camera->viewName() << " is behind";
            EXPECT_TRUE(LooksAtTheCar()) << camera->viewName();
        }
        PressCameraKey();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"chase", "far", "cab", "rear", "overhead", "chase"}));
}

TEST_F(CameraViews, TheFarViewIsFurtherAndTheRearViewLooksBackWhileReversing) {
    camera->SetView("far");
    RunSeconds(0.5f);
    // Scaled from the camera's own distance: if that is 10, the far view has to be more than 14
    // behind the car.
    EXPECT_LT(Place().x, -camera->distance * 1.4f);
    camera->SetView("rear");
    RunSeconds(0.5f);
    EXPECT_LT(Place().x, -5.0f) << "driving forwards (standing) it is a chase view";
    DriveUntil(car, -0.8f, 0.0f, 4, [] { return false; });
    EXPECT_GT(Place().x, 3.0f) << "reversing, it looks back over the car from in front";
    EXPECT_TRUE(LooksAtTheCar());
}

TEST_F(CameraViews, TheChoiceIsKeptPerVehicleKindBetweenRuns) {
    const auto folder = std::filesystem::temp_directory_path() / ("camera-views-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Loaded before the keys are pressed, so that the choice is written to this path, where the
    // second Load looks for it.
    engine::Settings::Load(folder / "settings.json");
    PressCameraKey();
    PressCameraKey();
    EXPECT_EQ(camera->viewName(), "cab");
    // The next run: a new camera of the same kind starts in the kept view; another kind does not.
    engine::Settings::Reset();
    // The reset has dropped the settings held in memory, so the view found below can come only
    // from the file. An empty result means loading had nothing to report.
    EXPECT_TRUE(engine::Settings::Load(folder / "settings.json").empty());
    auto* again = world.CreateObject("Again")->AddComponent<engine::VehicleCamera>();
    again->vehicleKind = "car";
    RunSeconds(kFrame);
    EXPECT_EQ(again->viewName(), "cab");
    // The kind is left at its default here, and the view kept for "car" must not carry over to it.
    auto* truck = world.CreateObject("Truck")->AddComponent<engine::VehicleCamera>();
    RunSeconds(kFrame);
    EXPECT_EQ(truck->viewName(), "chase");
    std::filesystem::remove_all(folder);
}
