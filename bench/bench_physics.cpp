// One physics step of a busy street: a truck towing a trailer, 20 AI cars, 30 people and a static
// city mesh. The reference is a bare Bullet world holding the very same bodies, shapes, wheels and
// joint, driven the same way, with Bullet's own collision filtering; the engine's cost over it is
// the bookkeeping: taking in what game code moved, writing poses back and tracking contacts.

#include "engine/core/world.h"
#include "engine/geometry/mesh_data.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/traffic/road_graph.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <unordered_map>
#include <vector>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBlocks = 4;        // a 4 x 4 grid of town blocks
constexpr float kBlock = 100.0f;  // metres from junction to junction
constexpr float kRoadHalf = 7.0f; // half the width of a road

// Splits the quad into triangles abc and acd, so the corners must be given in order around it.
// Their order also sets the facing: the ground tiles' order gives a normal pointing up. Each quad
// adds its own four vertices; with 4 already there, the indices are 4, 5, 6 and 4, 6, 7.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = std::uint32_t(m.positions.size());
    for (glm::vec3 p : {a, b, c, d})
        m.positions.push_back(p);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

// Corners 0 to 3 go round the bottom and 4 to 7 stand above them in the same order. The quads are
// wound to face outwards, and there is none for the underside, which rests on the ground.
void AddBox(MeshData& m, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    AddQuad(m, c[4], c[7], c[6], c[5]); // roof
    AddQuad(m, c[0], c[4], c[5], c[1]);
    AddQuad(m, c[1], c[5], c[6], c[2]);
    AddQuad(m, c[2], c[6], c[7], c[3]);
    AddQuad(m, c[3], c[7], c[4], c[0]);
}

// The ground in 10 m tiles and four buildings on every block: about 3,000 triangles.
std::shared_ptr<MeshData> CityMesh() {
    auto m = std::make_shared<MeshData>();
    const float size = kBlocks * kBlock;
    // Both loops run from -50 to 440, which makes 50 x 50 = 2,500 tiles and leaves a 50 m margin
    // around the outer junctions.
    for (float x = -50; x < size + 50; x += 10)
        for (float z = -50; z < size + 50; z += 10)
            AddQuad(*m, {x, 0, z}, {x, 0, z + 10}, {x + 10, 0, z + 10}, {x + 10, 0, z});
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz)
            for (int q = 0; q < 4; ++q) {
                // q picks one of four plots, its remainder the x side and its quotient the z side.
                // In block 0 the buildings span 11 to 46 and 56 to 91 m, which leaves 10 m between
                // them and keeps them off the road, whose edges are at 7 and 93.
                const float x0 = bx * kBlock + kRoadHalf + 4 + (q % 2) * 45,
                            z0 = bz * kBlock + kRoadHalf + 4 + (q / 2) * 45;
                // Heights are 12 to 36 m in steps of 6, the same on every run: bx 1, bz 2, q 3
                // gives 16 % 5 = 1, so 18 m.
                AddBox(*m, {x0, 0, z0}, {x0 + 35, 12.0f + float((bx * 7 + bz * 3 + q) % 5) * 6.0f, z0 + 35});
            }
    return m;
}

// The town: the city mesh, its roads and sidewalks, the truck with a coupled trailer driving a
// wide circle, and the spawner filling the streets around it.
struct BusyStreet {
    World world;
    SceneObject* truck = nullptr;
    // Gathered once at the end of the constructor and not refreshed, so Step relies on these
    // components staying alive.
    std::vector<Component*> physicsSteppers;

    BusyStreet() {
        const VehicleCatalog& catalog = VehicleCatalog::Current();
        SceneObject* city = world.CreateObject("City");
        auto* mesh = city->AddComponent<MeshCollider>();
        mesh->mesh = CityMesh();
        mesh->layer = kLayerEnvironment;
        auto* roads = city->AddComponent<RoadGraph>();
        std::vector<int> nodes;
        for (int x = 0; x <= kBlocks; ++x)
            for (int z = 0; z <= kBlocks; ++z)
                nodes.push_back(roads->AddNode({x * kBlock, 0, z * kBlock}));
        // Matches the order in which the loops above added the nodes, z fastest: node(2, 3) is
        // entry 2 * 5 + 3 = 13.
        auto node = [&](int x, int z) { return nodes[std::size_t(x * (kBlocks + 1) + z)]; };
        for (int x = 0; x <= kBlocks; ++x)
            for (int z = 0; z <= kBlocks; ++z) {
                // Each junction adds only the roads towards higher x and z, so no road is added
                // twice: 20 in each direction, 40 in all.
                if (x < kBlocks) roads->AddRoad(node(x, z), node(x + 1, z));
                if (z < kBlocks) roads->AddRoad(node(x, z), node(x, z + 1));
            }
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                // The walkway runs 1.5 m outside the road edge on every side: from 8.5 to 91.5 in
                // block 0, just clear of the buildings.
                const float x0 = bx * kBlock + kRoadHalf + 1.5f, z0 = bz * kBlock + kRoadHalf + 1.5f;
                const float x1 = x0 + kBlock - 2 * (kRoadHalf + 1.5f),
                            z1 = z0 + kBlock - 2 * (kRoadHalf + 1.5f);
                roads->AddWalkway({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, true);
            }

        // Halfway between two junctions, 1.8 m to the side of the centre line of the road at x =
        // 200.
        const glm::vec3 start{2 * kBlock + 1.8f, 0.05f, 1.5f * kBlock};
        truck = BuildVehicle(world, *catalog.vehicle("AmericanTruck3"));
        truck->transform().setPosition(start);
        SceneObject* trailer = BuildTrailer(world, *catalog.trailer("Container"));
        trailer->transform().setPosition(start + glm::vec3(0, 1.4f, -2.0f));
        for (int i = 0; i < 30; ++i)
            world.Frame(engine::Time::kGameFrame);
        Couple(trailer);
        auto& controller = *truck->GetComponent<VehicleController>();
        controller.inputSource = VehicleInputSource::autopilot;
        controller.SetAutopilotInput(0.35f, 0.25f);

        {
            World::BuildScope scope(world);
            SceneObject* spawner = world.CreateObject("TrafficSpawner", truck);
            auto* s = spawner->AddComponent<TrafficSpawner>();
            s->carCount = 20;
            s->pedestrianCount = 30;
            s->radius = 150;
        }
        // Equal to the frame length used below, so each frame holds one physics step and the 600
        // frames make ten simulated seconds.
        world.time().fixedDeltaTime = kStep;
        for (int i = 0; i < 10 * 60; ++i)
            world.Frame(kStep); // under way, the traffic spread out
        world.ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (c->isLive() && (c->callbacks() & Component::kPhysicsStep))
                    physicsSteppers.push_back(c.get());
        });
    }

    // Turns the parked trailer into a towed one: once its body is no longer kinematic, the joint
    // to the truck can pull it. It is placed at the connector before it is joined. Nothing is
    // checked for null, so the truck needs a child named "Connector" and the trailer its body,
    // joint and Trailer component.
    void Couple(SceneObject* trailer) {
        trailer->transform().setPosition(truck->FindChild("Connector")->transform().position());
        trailer->SetParent(truck);
        auto* rb = trailer->GetComponent<Rigidbody>();
        rb->isKinematic = false;
        rb->RemoveAllConstraints();
        trailer->GetComponent<ConfigurableJoint>()->connectedBody = truck->GetComponent<Rigidbody>();
        trailer->GetComponent<Trailer>()->setEnabled(true);
        for (auto* w : trailer->GetComponentsInChildren<WheelCollider>(true))
            w->setEnabled(true);
    }

    // What the world's fixed step does: the components' physics call-backs, then the physics.
    void Step() {
        // The components go first, so that what they set on their bodies counts in this same step.
        for (Component* c : physicsSteppers)
            c->OnPhysicsStep();
        PhysicsOf(world).PhysicsStep(kStep);
    }
};

// A bare Bullet world holding copies of the engine world's Bullet objects (sharing their shapes).
struct BareBullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes the addresses of the four members above, which therefore have to be declared before
    // it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<std::unique_ptr<btVehicleRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::pair<btRigidBody*, btVector3>> driven; // AI bodies and the velocity they keep

    // Copies the bodies and loose colliders first and the joints second, since a joint needs the
    // copies of both its bodies. Shapes are shared, not copied, so the source world must outlive
    // this one.
    explicit BareBullet(PhysicsWorld& source) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet's default is 10 iterations; with that, this reference would do less solver work
        // per step.
        world.getSolverInfo().m_numIterations = 20;
        btDiscreteDynamicsWorld& from = source.bullet();
        std::unordered_map<const btCollisionObject*, btRigidBody*> copies;
        for (int i = 0; i < from.getNumCollisionObjects(); ++i) {
            btCollisionObject* o = from.getCollisionObjectArray()[i];
            const auto [group, mask] = filterOf(*o);
            // The user index says which record the user pointer leads to, so it has to be tested
            // before the cast.
            if (auto* body = btRigidBody::upcast(o); body && o->getUserIndex() == int(ObjectKind::body)) {
                const auto* record = static_cast<const BodyRecord*>(o->getUserPointer());
                // A kinematic body gets mass 0 outright, as its inverse mass is normally 0 and
                // cannot be divided by. For the others an inverse of 0.001 gives back 1000.
                // Without a motion state, the pose has to be set by hand below.
                btRigidBody::btRigidBodyConstructionInfo info(record->kinematic ? 0 : 1 / body->getInvMass(),
                                                              nullptr, body->getCollisionShape(),
                                                              body->getLocalInertia());
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setWorldTransform(body->getWorldTransform());
                copy->setLinearVelocity(body->getLinearVelocity());
                copy->setAngularVelocity(body->getAngularVelocity());
                copy->setLinearFactor(body->getLinearFactor());
                copy->setAngularFactor(body->getAngularFactor());
                copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
                copy->setFriction(body->getFriction());
                // Must come before addRigidBody, which reads the flags to tell static and
                // kinematic bodies from moving ones.
                copy->setCollisionFlags(body->getCollisionFlags());
                world.addRigidBody(copy.get(), group, mask);
                // addRigidBody gives a moving body the world's gravity, so the body's own value
                // has to be set after it.
                copy->setGravity(body->getGravity());
                if (!record->vehicle && !record->kinematic)
                    driven.push_back({copy.get(), body->getLinearVelocity()});
                // The plain pointers are taken before the move below empties `copy`. The body
                // itself stays where it is, so they remain good.
                copies[o] = copy.get();
                if (record->vehicle) copyVehicle(*record->vehicle, *copy);
                objects.push_back(std::move(copy));
            } else {
                // Colliders without a body of their own become plain collision objects, which are
                // hit but never moved by the solver.
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(o->getCollisionShape());
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                copy->setActivationState(o->getActivationState());
                world.addCollisionObject(copy.get(), group, mask);
                objects.push_back(std::move(copy));
            }
        }
        for (int i = 0; i < from.getNumConstraints(); ++i) {
            // The cast and the two lookups hold only if every joint in the source is of this type
            // and links two copied bodies; a body missing from the map would yield a null pointer.
            auto* c = static_cast<btGeneric6DofSpring2Constraint*>(from.getConstraint(i));
            auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(
                *copies[&c->getRigidBodyA()], *copies[&c->getRigidBodyB()], c->getFrameOffsetA(),
                c->getFrameOffsetB(), RO_XYZ);
            btVector3 low, high;
            c->getAngularLowerLimit(low);
            c->getAngularUpperLimit(high);
            copy->setAngularLowerLimit(low);
            copy->setAngularUpperLimit(high);
            // Equal lower and upper limits lock an axis, so the two joint frames cannot drift
            // apart and only rotation is left, within the source's limits.
            copy->setLinearLowerLimit(btVector3(0, 0, 0));
            copy->setLinearUpperLimit(btVector3(0, 0, 0));
            // Axes 0 to 2 are linear and 3 to 5 angular. Each step aims to remove 90% of the
            // remaining error at a limit.
            for (int axis = 0; axis < 6; ++axis)
                copy->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axis);
            // true turns off collisions between the two joined bodies, which could otherwise push
            // against the joint where they overlap.
            world.addConstraint(copy.get(), true);
            joints.push_back(std::move(copy));
        }
    }

    // Bullet's own filtering by group and mask, one bit per layer, as the engine's layers say.
    static std::pair<int, int> filterOf(const btCollisionObject& o) {
        // Bullet lets two objects meet only if each one's group is in the other's mask: group 4
        // with mask 9 meets group 8 with mask 4.
        if (o.getUserIndex() == int(ObjectKind::body)) {
            const auto* b = static_cast<const BodyRecord*>(o.getUserPointer());
            return {int(LayerBit(b->layer)), int(b->mask)};
        }
        const auto* r = static_cast<const ColliderRecord*>(o.getUserPointer());
        return {int(LayerBit(r->layer)), int(r->mask)};
    }

    // Rebuilds the wheels on the copied chassis. The vehicle keeps plain pointers to the chassis
    // and the raycaster, so both are held by this struct; its wheel rays are cast into the bare
    // world, not the engine's.
    void copyVehicle(const btRaycastVehicle& source, btRigidBody& chassis) {
        raycasters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
        auto v = std::make_unique<btRaycastVehicle>(btRaycastVehicle::btVehicleTuning(), &chassis,
                                                    raycasters.back().get());
        // Right is x, up is y and forward is z.
        v->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < source.getNumWheels(); ++i) {
            const btWheelInfo& w = source.getWheelInfo(i);
            btRaycastVehicle::btVehicleTuning t;
            t.m_suspensionStiffness = w.m_suspensionStiffness;
            t.m_suspensionCompression = w.m_wheelsDampingCompression;
            t.m_suspensionDamping = w.m_wheelsDampingRelaxation;
            t.m_maxSuspensionTravelCm = w.m_maxSuspensionTravelCm;
            t.m_frictionSlip = w.m_frictionSlip;
            t.m_maxSuspensionForce = w.m_maxSuspensionForce;
            btWheelInfo& copy =
                v->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS,
                            w.m_suspensionRestLength1, w.m_wheelsRadius, t, true);
            // The tuning does not carry these four, so they are set on the added wheel. They keep
            // their values from the moment of copying, as no controller runs here. The reference
            // is good only until the next addWheel, which may move the wheels in memory.
            copy.m_rollInfluence = w.m_rollInfluence;
            copy.m_engineForce = w.m_engineForce;
            copy.m_steering = w.m_steering;
            copy.m_brake = w.m_brake;
        }
        // A chassis that fell asleep would make the later steps cheaper than the engine's.
        chassis.setActivationState(DISABLE_DEACTIVATION);
        // As an action, the vehicle is updated by Bullet inside each stepSimulation.
        world.addAction(v.get());
        vehicles.push_back(std::move(v));
    }

    void Step() {
        // No game code steers these bodies here, so friction would slow them down and let them
        // sleep. Setting the velocity again and waking them keeps the load steady.
        for (auto& [body, velocity] : driven) {
            body->setLinearVelocity(velocity);
            body->activate();
        }
        // With 0 substeps Bullet takes one step of exactly kStep, instead of saving up time and
        // cutting it into fixed steps of its own.
        world.stepSimulation(kStep, 0);
    }
};

// Built on the first call, so the 630 warm-up frames are paid once and outside any timed loop. The
// benchmarks share this street and each one moves it on, so a later one starts where the earlier
// left it.
BusyStreet& Street() {
    static BusyStreet street;
    return street;
}

void BM_BusyStreetStep(benchmark::State& state) {
    BusyStreet& s = Street();
    for (auto _ : state)
        s.Step();
    state.counters["bodies"] = double(PhysicsOf(s.world).bodyCount());
    state.counters["contacts"] = double(PhysicsOf(s.world).contactCount());
}
BENCHMARK(BM_BusyStreetStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletSameBodies(benchmark::State& state) {
    BareBullet bare(PhysicsOf(Street().world));
    // The copy starts without any contacts, so these untimed steps let them build up before
    // measuring.
    for (int i = 0; i < 30; ++i)
        bare.Step();
    for (auto _ : state)
        bare.Step();
    state.counters["objects"] = double(bare.world.getNumCollisionObjects());
}
BENCHMARK(BM_BareBulletSameBodies)->Unit(benchmark::kMicrosecond);

// The whole frame at one step per frame, AI decisions (one sphere cast per car) included.
void BM_BusyStreetFrame(benchmark::State& state) {
    // Whole frames also run the spawner and the other components, which Step leaves out.
    BusyStreet& s = Street();
    for (auto _ : state)
        s.world.Frame(kStep);
}
BENCHMARK(BM_BusyStreetFrame)->Unit(benchmark::kMicrosecond);

} // namespace
