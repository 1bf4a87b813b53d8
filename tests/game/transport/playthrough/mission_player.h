#pragma once

// A careful driver for any transport mission of "MainScene": it plays the mission the way a player
// would, through the vehicles' own controls (the cars' autopilot input, the helicopter's joysticks),
// from the closed objective to the mission-complete dialog. At a human pace it acts a reaction time
// late, steers at a key's rate, slows for turns and flies slower, as a careful person does.
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/ui/button.h"
#include "engine/vehicles/drone_controller.h"
#include "engine/vehicles/human_hands.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/Mission_Path.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"
#include "tests/support/game_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class MissionPlayerTest : public MainSceneTest {
  protected:
    // How a played mission ended.
    struct Outcome {
        bool completed = false;
        std::string failure; // what stopped it, when it did not complete
        int secondsLeft = 0;
        int countdown = 0;
        double spare() const { return countdown > 0 ? double(secondsLeft) / countdown : 0.0; }
    };

    // No more traffic comes in: the cars the scene starts with drive on, and the driver keeps to its
    // lane and waits behind them as a person does.
    void NoTraffic() {
        if (auto* spawner = Controller().trafficSpawner->GetComponent<engine::TrafficSpawner>())
            spawner->carCount = 0;
    }

    // With PLAYTHROUGH_UNTIMED set the mission's countdown is half an hour, so a run too slow for the
    // content's countdown is still measured to its end (scripts/tune-countdowns does so).
    void UntimedWhenMeasuring(int index) {
        if (!std::getenv("PLAYTHROUGH_UNTIMED")) return;
        NMission_Controller& m = Mission(index);
        m.minutes = 30;
        m.seconds = 0;
        Controller().SetTime(m.minutes, m.seconds);
    }

    // Plays the active mission (its objective closed) until the complete dialog opens or it fails.
    Outcome Play(int index) {
        NMission_Controller& m = Mission(index);
        outcome_ = Outcome{};
        outcome_.countdown = m.minutes * 60 + m.seconds;
        const std::string& type = m.currentMissionType;
        if (pace_ == engine::AutopilotPace::human) WatchTheIntroduction();
        if (type == "TruckTransport")
            DriveTruck(m);
        else if (type == "HeliFlying")
            FlyHelicopter(m);
        else
            ParkEveryCar(m);
        // A car carrier ends with the cinematic; the dialog follows after its delay.
        for (int f = 0; f < FramesIn(m.cinimaticDelay + 2.0f) && Going(); ++f)
            world.Frame(kFrame);
        if (outcome_.failure.empty() && !outcome_.completed)
            outcome_.failure = "the complete dialog did not open";
        return outcome_;
    }

    // Continues from the complete dialog: its Next once the button can be pressed (unless the dialog
    // moves on by itself first); returns once the next mission's objective is closed, in the same scene
    // or in a reloaded one.
    bool GoOnToNext(int finished) {
        bool pressed = false;
        auto nextStarted = [&] {
            NGame_Controller* c = NGame_Controller::Instance;
            return c && std::size_t(finished + 1) < c->missions.size() &&
                   c->missions[std::size_t(finished + 1)]->activeSelf() && Message_Dialog::Instance &&
                   Message_Dialog::Instance->sceneObject().activeInHierarchy();
        };
        for (int f = 0; f < 600 && !nextStarted(); ++f) {
            engine::SceneObject* dialog = Dialog(in_game_dialogs::kMissionComplete);
            engine::SceneObject* next = dialog ? FindBelow(*dialog, "Next") : nullptr;
            if (!pressed && next && next->activeInHierarchy())
                pressed = next->GetComponent<engine::Button>()->Press();
            world.Frame(kFrame);
        }
        if (!nextStarted()) return false;
        NoTraffic();
        Frames(4);
        Message_Dialog::Instance->ClosePanel();
        Frames(1);
        return true;
    }

    static engine::SceneObject* FindBelow(engine::SceneObject& root, const std::string& name) {
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            engine::SceneObject* c = root.child(i);
            if (c->name() == name) return c;
            if (engine::SceneObject* found = FindBelow(*c, name)) return found;
        }
        return nullptr;
    }

    engine::WaypointAutopilot& Pilot(engine::SceneObject* vehicle, std::vector<glm::vec3> points, float speed,
                                     float reach) {
        auto* pilot = vehicle->GetComponent<engine::WaypointAutopilot>();
        if (!pilot) pilot = vehicle->AddComponent<engine::WaypointAutopilot>();
        pilot->Follow(std::move(points));
        pilot->speed = speed;
        pilot->reachRadius = reach;
        pilot->pace = pace_;
        return *pilot;
    }
    // The view director gives the player's controls to the vehicle in view; the autopilot drives.
    static void KeepAutopilot(engine::SceneObject* vehicle) {
        if (vehicle)
            vehicle->GetComponent<engine::VehicleController>()->inputSource =
                engine::VehicleInputSource::autopilot;
    }

    static std::vector<glm::vec3> PathPoints(NMission_Controller& m, std::size_t child) {
        std::vector<glm::vec3> points;
        for (const auto& p : m.sceneObject().child(child)->GetComponent<Mission_Path>()->wayPoints)
            points.push_back(p->transform().position());
        return points;
    }
    // The route a truck tows its trailer along, ending with the trailer over the bay.
    static std::vector<glm::vec3> DeliveryRoute(NMission_Controller& m) {
        std::vector<glm::vec3> route = PathPoints(m, 1);
        const engine::Transform& bay = m.CarParking_Points[0]->transform();
        route.push_back(bay.position() + bay.forward() * 9.0f);
        return route;
    }
    // A person keeps to the roads: a diagonal between two points becomes two legs along the city's
    // grid, the first of them the way the vehicle is already heading.
    static std::vector<glm::vec3> AlongTheRoads(const std::vector<glm::vec3>& route, glm::vec3 from,
                                                glm::vec3 heading) {
        std::vector<glm::vec3> out;
        for (const glm::vec3& to : route) {
            const glm::vec3 leg = to - from;
            if (std::abs(leg.x) > 4.0f && std::abs(leg.z) > 4.0f) {
                const bool xFirst = std::abs(heading.x) >= std::abs(heading.z);
                const glm::vec3 corner =
                    xFirst ? glm::vec3(to.x, to.y, from.z) : glm::vec3(from.x, to.y, to.z);
                out.push_back(corner);
                heading = to - corner;
            } else {
                heading = leg;
            }
            out.push_back(to);
            from = to;
        }
        return out;
    }
    // A person drives on their side of the road: each leg of the route runs `keep` metres to the right
    // of the line between its points, turning where the shifted legs meet, except the last `onLine`
    // legs (into and through the bay).
    static std::vector<glm::vec3> InTheLane(const std::vector<glm::vec3>& route, glm::vec3 from, float keep,
                                            std::size_t onLine) {
        std::vector<glm::vec3> points{from};
        points.insert(points.end(), route.begin(), route.end());
        const std::size_t legs = points.size() - 1;
        auto direction = [&](std::size_t leg) {
            const glm::vec2 d{points[leg + 1].x - points[leg].x, points[leg + 1].z - points[leg].z};
            return glm::length(d) > 1e-3f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
        };
        auto right = [](glm::vec2 d) { return glm::vec2(d.y, -d.x); };
        auto shift = [&](std::size_t leg) { return leg + onLine < legs ? keep : 0.0f; };
        std::vector<glm::vec3> out;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::vec2 a = direction(i - 1), p{points[i].x, points[i].z};
            const glm::vec2 onA = p + right(a) * shift(i - 1);
            glm::vec2 at = onA;
            if (i < legs) { // where the shifted leg in meets the shifted leg out
                const glm::vec2 b = direction(i), onB = p + right(b) * shift(i);
                const float cross = a.x * b.y - a.y * b.x;
                if (std::abs(cross) > 0.1f) {
                    const glm::vec2 w = onB - onA;
                    at = onA + a * ((w.x * b.y - w.y * b.x) / cross);
                }
            }
            out.push_back({at.x, points[i].y, at.y});
        }
        return out;
    }
    // Straight into a bay from 18 m in front of it, stopping just past its middle. A person stops on
    // the middle after a straight of 7 m or more; coming from the side they swing in along an arc as
    // wide as the room in front of the bay allows, onto its line a few metres before it.
    std::vector<glm::vec3> BayApproach(const engine::Transform& bay, const engine::Transform& vehicle) const {
        const glm::vec3 at = bay.position(), along = bay.forward();
        if (pace_ == engine::AutopilotPace::exact)
            return {at - along * 18.0f, at - along * 7.0f, at + along * 1.5f};
        glm::vec3 heading = vehicle.forward();
        heading.y = 0.0f;
        heading = glm::normalize(heading);
        const glm::vec3 from = vehicle.position();
        const std::vector<glm::vec3> straight{at - along * 18.0f, at - along * 12.0f, at - along * 7.0f, at};
        const float across = heading.x * along.z - heading.z * along.x; // sine of the turn in
        if (std::abs(across) < 0.7f) return straight;
        // from + heading * t lies on the bay's line, `before` metres in front of the bay.
        const glm::vec3 off = at - from;
        const float t = (off.x * along.z - off.z * along.x) / across;
        const glm::vec3 corner = from + heading * t;
        const float before = glm::dot(at - corner, along);
        if (t < 0.0f || before < 9.0f) return straight;
        const float radius = std::min({before - kIntoTheBay, kWidestSwing, t});
        const glm::vec3 centre = corner - heading * radius + along * radius;
        std::vector<glm::vec3> points;
        for (float degrees : {0.0f, 30.0f, 60.0f, 90.0f}) {
            const float a = glm::radians(degrees);
            points.push_back(centre + (heading * std::sin(a) - along * std::cos(a)) * radius);
        }
        points.push_back(at);
        return points;
    }
    static constexpr float kIntoTheBay = 4.0f;   // metres straight before a bay's middle
    static constexpr float kWidestSwing = 10.0f; // metres, the radius of a swing into a bay
    // Keeps the autopilot driving `vehicle` and holds it still once its route is done.
    static void DriveThenHold(engine::SceneObject* vehicle, const engine::WaypointAutopilot& pilot) {
        KeepAutopilot(vehicle);
        if (vehicle && pilot.finished())
            vehicle->GetComponent<engine::VehicleController>()->SetAutopilotInput(0, 0, true);
    }

    static constexpr float kKeepRight = 2.5f;        // metres right of a road's middle a person drives at
    static constexpr float kWanderInTheLane = 0.75f; // metres either side of the lane's middle
    Outcome outcome_;
    engine::AutopilotPace pace_ = engine::AutopilotPace::exact;

  private:
    // A person watches the first mission's introduction before driving off; the countdown runs.
    void WatchTheIntroduction() {
        auto playing = [] {
            const Message_Dialog* d = Message_Dialog::Instance;
            return d && ((d->cutScene && d->cutScene->activeInHierarchy()) ||
                         (d->cutScene2 && d->cutScene2->activeInHierarchy()));
        };
        for (int f = 0; f < FramesIn(60) && playing(); ++f)
            world.Frame(kFrame);
    }
    // Seconds a route may take before the run counts as stuck: the countdown, or for an untimed one
    // what no mission needs.
    int RunLimit() const { return std::min(outcome_.countdown, 400) + 10; }
    // Runs on while nothing has ended the mission; notes how it ended.
    bool Going() {
        if (!outcome_.failure.empty() || outcome_.completed) return false;
        if (Shown(in_game_dialogs::kMissionComplete)) {
            outcome_.completed = true;
            outcome_.secondsLeft = SecondsLeft();
            return false;
        }
        if (Shown(in_game_dialogs::kTimeOver)) outcome_.failure = "the countdown ran out";
        if (Shown(in_game_dialogs::kRepair)) outcome_.failure = "the vehicle's health ran out";
        if (Shown(in_game_dialogs::kDrowned)) outcome_.failure = "the vehicle drowned";
        return outcome_.failure.empty();
    }
    int SecondsLeft() {
        const std::string text = Countdown();
        int minutes = 0, seconds = 0;
        if (std::sscanf(text.c_str(), "%d:%d", &minutes, &seconds) != 2) return 0;
        return minutes * 60 + seconds;
    }
    // Frames while `going` holds, at most `limitSeconds`; false when the mission ended or time is up.
    template <class Pred>
    bool RunWhile(Pred going, int limitSeconds) {
        static const bool trace = std::getenv("PLAYTHROUGH_TRACE") != nullptr;
        for (int f = 0; f < FramesIn(limitSeconds); ++f) {
            if (!Going() || !going()) return Going();
            if (trace && f % 60 == 0)
                if (engine::SceneObject* v = transport::ControlledVehicle(Controller())) {
                    const glm::vec3 p = v->transform().position();
                    std::printf("  %s at %.1f %.1f %.1f  %s\n", v->name().c_str(), p.x, p.y, p.z,
                                Countdown().c_str());
                }
            world.Frame(kFrame);
        }
        if (outcome_.failure.empty()) outcome_.failure = "stuck";
        return false;
    }

    // Backs the truck up to the trailer, couples it, tows it along the delivery route and stops with
    // the trailer over the bay.
    void DriveTruck(NMission_Controller& m) {
        engine::Ref<engine::SceneObject> truck = Controller().selectedTruck.get();
        if (!truck || !m.tempTrailer) {
            outcome_.failure = "no truck or no trailer";
            return;
        }
        Pilot(truck.get(), {m.tempTrailer->transform().position()}, -5.0f, 1.0f);
        if (!RunWhile(
                [&] {
                    KeepAutopilot(truck.get());
                    return !Game_Manager::Instance()->isTrailerAttach;
                },
                40)) {
            if (outcome_.failure == "stuck") outcome_.failure = "the truck did not couple";
            return;
        }
        std::vector<glm::vec3> route = DeliveryRoute(m);
        if (pace_ == engine::AutopilotPace::human) {
            const glm::vec3 from = truck->transform().position();
            route = InTheLane(AlongTheRoads(route, from, truck->transform().forward()), from, kKeepRight, 2);
        }
        auto& pilot = Pilot(truck.get(), route, 30.0f, 6.0f);
        pilot.human.wander = kWanderInTheLane;
        RunWhile(
            [&] {
                DriveThenHold(truck.get(), pilot);
                return true;
            },
            RunLimit());
    }

    // Drives every car of a carrier mission into its bay, one after the other. A person who stopped
    // beside the bay (no parking ring) backs out along its line and drives in again.
    void ParkEveryCar(NMission_Controller& m) {
        for (std::size_t c = 0; c < m.cars.size(); ++c) {
            engine::Ref<engine::SceneObject> car = transport::NewestGroundVehicle(world);
            const engine::Transform& bay = m.CarParking_Points[c]->transform();
            engine::WaypointAutopilot* pilot =
                &Pilot(car.get(), BayApproach(bay, car->transform()), 10.0f, 2.5f);
            TraceApproach(c, bay, *car, *pilot);
            bool backingOut = false;
            float stoppedOutside = 0.0f;
            if (!RunWhile(
                    [&] {
                        KeepAutopilot(car.get());
                        if (!car) return false;
                        if (pace_ != engine::AutopilotPace::human || !pilot->finished()) return true;
                        if (backingOut) {
                            pilot = &Pilot(car.get(), {bay.position() - bay.forward() * 4.0f, bay.position()},
                                           6.0f, 2.5f);
                            backingOut = false;
                        } else if ((stoppedOutside = StoppedOutside(m, *car) ? stoppedOutside + kFrame
                                                                             : 0.0f) > kLookAround) {
                            pilot = &Pilot(car.get(), {bay.position() - bay.forward() * 8.0f}, -5.0f, 2.5f);
                            backingOut = true;
                            stoppedOutside = 0.0f;
                        }
                        return true;
                    },
                    60)) {
                if (outcome_.failure == "stuck")
                    outcome_.failure = "car " + std::to_string(c) + " did not park";
                return;
            }
        }
    }
    static constexpr float kLookAround = 1.0f; // seconds a person takes to see they missed the bay
    static bool StoppedOutside(NMission_Controller& m, engine::SceneObject& car) {
        const auto* point =
            m.carParkingMarker ? m.carParkingMarker->GetComponent<CarParking_Point>() : nullptr;
        return point && !point->isParking &&
               std::abs(car.GetComponent<engine::VehicleController>()->forwardSpeed()) < 0.5f;
    }
    static void TraceApproach(std::size_t c, const engine::Transform& bay, engine::SceneObject& car,
                              const engine::WaypointAutopilot& pilot) {
        if (!std::getenv("PLAYTHROUGH_TRACE")) return;
        std::printf("  bay %zu at %.1f %.1f heading %.1f %.1f; from %.1f %.1f via", c, bay.position().x,
                    bay.position().z, bay.forward().x, bay.forward().z, car.transform().position().x,
                    car.transform().position().z);
        for (const glm::vec3& p : pilot.waypoints)
            std::printf(" (%.1f %.1f)", p.x, p.z);
        std::printf("\n");
    }

    // Flies the helicopter along the guidance path at the path's height and sets it down over the
    // bay, steering only with its joysticks.
    void FlyHelicopter(NMission_Controller& m) {
        std::vector<glm::vec3> route = PathPoints(m, 0);
        const glm::vec3 bay = m.CarParking_Points[0]->transform().position();
        std::size_t next = 0;
        engine::HumanHands hands;
        RunWhile(
            [&] {
                engine::SceneObject* heli = transport::MissionHelicopter(Controller());
                if (!heli) return true;
                auto* drone = heli->GetComponent<engine::DroneController>();
                const glm::vec3 p = heli->transform().position();
                glm::vec3 target;
                bool landing = next >= route.size();
                if (!landing) {
                    target = route[next];
                    glm::vec2 d{target.x - p.x, target.z - p.z};
                    if (glm::length(d) < (next + 1 == route.size() ? 1.5f : 8.0f)) ++next;
                } else {
                    target = bay + glm::vec3(0.0f, 0.5f, 0.0f);
                }
                const Sticks sticks =
                    Steer(*drone, *heli, target, landing, RouteAfter(route, next), Cruise());
                Hold(*drone, pace_ == engine::AutopilotPace::human ? hands.Step(sticks, kFrame) : sticks);
                return true;
            },
            RunLimit());
    }

    using Sticks = engine::HumanHands::Controls; // drive, strafe, yaw, lift
    float Cruise() const { return pace_ == engine::AutopilotPace::human ? 12.0f : 18.0f; } // m/s
    // The length of the route still to fly after point `next`.
    static float RouteAfter(const std::vector<glm::vec3>& route, std::size_t next) {
        float length = 0.0f;
        for (std::size_t i = next; i + 1 < route.size(); ++i)
            length += glm::distance(route[i], route[i + 1]);
        return length;
    }
    static void Hold(engine::DroneController& drone, const Sticks& sticks) {
        drone.SetDrive(sticks[0]);
        drone.SetStrafe(sticks[1]);
        drone.SetYaw(sticks[2]);
        drone.SetLift(sticks[3]);
    }
    // Joystick inputs that take the helicopter towards `target`: climb first, then along at a
    // careful speed, slowing down on the approach to the end of the route.
    static Sticks Steer(engine::DroneController& drone, engine::SceneObject& heli, glm::vec3 target,
                        bool landing, float routeAfter, float cruise) {
        const engine::Transform& t = heli.transform();
        const glm::vec3 p = t.position();
        auto* body = heli.GetComponent<engine::Rigidbody>();
        const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
        glm::vec3 to = target - p;
        glm::vec2 flat{to.x, to.z};
        const float distance = glm::length(flat);
        // Too low for the way ahead: climb before going on.
        const bool climbFirst = !landing && to.y > 4.0f;
        float speed = climbFirst ? 0.0f : std::min(cruise, 0.35f * (distance + routeAfter));
        glm::vec2 wantV = distance > 0.01f ? flat / distance * speed : glm::vec2(0.0f);
        // Damp what is left of the motion when close.
        if (distance < 6.0f) wantV -= glm::vec2(v.x, v.z) * 0.3f;
        glm::vec3 f = t.forward();
        f.y = 0.0f;
        f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        const glm::vec2 fwd{f.x, f.z};
        const glm::vec2 right{f.z, -f.x};
        const float maxSpeed = drone.tuning.maxSpeed;
        // Nose along the way while far away.
        float yaw = 0.0f;
        if (distance > 15.0f) {
            const float angle = std::atan2(glm::dot(flat, right), glm::dot(flat, fwd));
            yaw = std::clamp(glm::degrees(angle) / 30.0f, -1.0f, 1.0f);
        }
        // Height: settle down over the bay only once above it.
        float wantVy = std::clamp(to.y * 0.6f, -drone.tuning.maxClimbSpeed, drone.tuning.maxClimbSpeed);
        if (landing && distance > 2.0f) wantVy = std::max(wantVy, 0.0f);
        if (landing) wantVy = std::max(wantVy, -2.0f);
        float lift = wantVy / drone.tuning.maxClimbSpeed;
        if (std::abs(lift) < 0.06f) lift = 0.0f;
        return {glm::dot(wantV, fwd) / maxSpeed, glm::dot(wantV, right) / maxSpeed, yaw, lift};
    }
};
