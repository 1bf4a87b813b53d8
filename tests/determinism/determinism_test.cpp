// A fixed drive stepped headless must end in the same place every time, in every build: the poses
// of every body, rounded to a millimetre, hashed and compared with a committed value. When a change
// to the vehicles, the physics or the scenes moves something on purpose, the failure prints the new
// hash to commit; when nothing should have moved, physics drift shows here in seconds.
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/parking/parking_fixture.h"
#include "tests/game/transport/main_scene_fixture.h"
#include "tests/support/game_frame.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

// Pedal and wheel for one stretch of the drive.
struct Stretch {
    float seconds, vertical, steer;
    bool handbrake = false;
};
// Forward, a turn each way, a stop, a reverse with the wheel over, and a stop again.
constexpr Stretch kDrive[] = {{2.0f, 1.0f, 0.0f},  {1.5f, 1.0f, -0.6f}, {1.5f, 0.6f, 0.6f},
                              {1.0f, -1.0f, 0.0f}, {2.0f, -0.6f, 0.5f}, {1.0f, 0.0f, 0.0f, true}};

class PoseHash {
  public:
    void Add(const engine::Transform& t) {
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        for (float v : {p.x, p.y, p.z}) Mix(std::llround(double(v) * 1000.0)); // millimetres
        for (float v : {q.w, q.x, q.y, q.z}) Mix(std::llround(double(v) * 1000.0));
    }
    std::uint64_t value() const { return hash_; }

  private:
    void Mix(long long v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= std::uint64_t(v >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull; // FNV-1a
        }
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every body of the world, in scene order.
std::uint64_t HashOfBodies(engine::World& world) {
    PoseHash hash;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (o.GetComponent<engine::Rigidbody>()) hash.Add(o.transform());
    });
    return hash.value();
}

void Drive(engine::World& world, engine::VehicleController& vehicle) {
    vehicle.inputSource = engine::VehicleInputSource::autopilot;
    for (const Stretch& s : kDrive)
        for (int f = 0; f < FramesIn(s.seconds); ++f) {
            vehicle.SetAutopilotInput(s.vertical, s.steer, s.handbrake);
            world.Frame(kFrame);
        }
}

std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// Each run builds its scene in a world of its own, as a fresh start of the game would.
// The truck couples nothing here: it drives off with the trailer standing behind it.
struct TruckDrive : MainSceneTest {
    void TestBody() override {}
    std::uint64_t Run() {
        Load(0);
        StartPlaying();
        engine::SceneObject* truck = transport::ControlledVehicle(Controller());
        EXPECT_NE(truck, nullptr);
        if (!truck) return 0;
        Drive(world, *truck->GetComponent<engine::VehicleController>());
        return HashOfBodies(world);
    }
};

struct ParkingDrive : ParkingSceneTest {
    void TestBody() override {}
    std::uint64_t Run() {
        play(ParkingMode::classic, 0, 0);
        EXPECT_NE(car(), nullptr);
        if (!car()) return 0;
        Drive(world, *car()->GetComponent<engine::VehicleController>());
        return HashOfBodies(world);
    }
};

constexpr const char* kTruckDriveHash = "5a8c6c5358106969";
constexpr const char* kParkingDriveHash = "2a5a75642fed4df5";

template <class Run>
void ExpectSameEndTwice(const char* committed) {
    const std::string first = Hex(Run().Run());
    EXPECT_EQ(first, committed) << "the drive ended elsewhere: if that was meant, commit the new hash";
    EXPECT_EQ(Hex(Run().Run()), first) << "the same drive twice in one process";
}

TEST(Determinism, ATruckDriveEndsWhereItAlwaysHas) { ExpectSameEndTwice<TruckDrive>(kTruckDriveHash); }
TEST(Determinism, AParkingDriveEndsWhereItAlwaysHas) { ExpectSameEndTwice<ParkingDrive>(kParkingDriveHash); }

} // namespace
