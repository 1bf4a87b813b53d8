/*
 * Checks the console commands that stage physical contacts by hand: enter, exit and collide. The
 * objects stand apart, so the events come from the command and not from the simulation. A test
 * runs a command line, then reads the contact logs on both sides or the console's output.
 */
#include "engine/console/console.h"
#include "physics_fixture.h"

#include <sstream>

using engine::Console;
using engine::SceneObject;

namespace {

class PhysicsConsoleTest : public PhysicsTest {
  protected:
    // Declared before console, which is built with it; members are constructed in this order.
    std::ostringstream out;
    Console console{world, out};
    int line = 0;

    // Each call counts as the next line, as if the commands came from one script.
    Console::Outcome Run(const std::string& command) { return console.Execute(command, ++line); }
};

} // namespace

TEST_F(PhysicsConsoleTest, EnterAndExitReachBothSidesOnceAndThePhysicsLeavesThePairAlone) {
    SceneObject* bay = Trigger("Bay", {0, 0, 0}, {4, 2, 4});
    auto* bayLog = bay->AddComponent<ContactLog>();
    SceneObject* trailer = world.CreateObject("Trailer");
    trailer->transform().setPosition({50, 0.5f, 0});
    trailer->setTag("Trailer");
    Body(trailer, 500)->FreezeAll();
    // The collider sits on a child and the trailer itself is given none, so the command has to
    // search below the named object. The bay's log then names the collider's object, Chassis, and
    // not Trailer.
    Box("Chassis", {50, 0.5f, 0}, {2, 1, 6}, trailer);
    auto* trailerLog = trailer->AddComponent<ContactLog>();

    ASSERT_EQ(Run("enter tag:Trailer Bay"), Console::Outcome::ok) << out.str();
    EXPECT_EQ(bayLog->events, (std::vector<std::string>{"enter:Chassis"}));
    EXPECT_EQ(trailerLog->events, (std::vector<std::string>{"enter:Bay"})) << "the collider below the object";

    RunSeconds(1);
    EXPECT_EQ(bayLog->events.size(), 1u) << "although far apart, no exit until the console says so";

    ASSERT_EQ(Run("exit Trailer Bay"), Console::Outcome::ok) << out.str();
    EXPECT_EQ(bayLog->events, (std::vector<std::string>{"enter:Chassis", "exit:Chassis"}));
    EXPECT_EQ(trailerLog->events, (std::vector<std::string>{"enter:Bay", "exit:Bay"}));
    // Further steps must not add a second exit for the pair.
    RunSeconds(1);
    EXPECT_EQ(bayLog->events.size(), 2u);
}

TEST_F(PhysicsConsoleTest, CollideGivesTheSpeedAndSetsTheMoverGoingAtIt) {
    SceneObject* truck = Box("Truck", {0, 0, 0}, {2, 2, 6});
    auto* rb = Body(truck, 8000);
    rb->useGravity = false;
    auto* truckLog = truck->AddComponent<ContactLog>();
    // It stands 40 m ahead along z, so the reported 12.5 is the number typed and not a measured
    // speed.
    SceneObject* walker = Box("Walker", {0, 0, 40}, {0.5f, 1.8f, 0.5f});
    walker->setTag("Pedestrain");
    auto* walkerLog = walker->AddComponent<ContactLog>();

    ASSERT_EQ(Run("collide Truck tag:Pedestrain 12.5"), Console::Outcome::ok) << out.str();
    EXPECT_EQ(truckLog->events, (std::vector<std::string>{"hit:Walker"}));
    EXPECT_EQ(walkerLog->events, (std::vector<std::string>{"hit:Truck"}));
    EXPECT_FLOAT_EQ(truckLog->lastSpeed, 12.5f);
    EXPECT_FLOAT_EQ(walkerLog->lastSpeed, 12.5f);
    EXPECT_NEAR(rb->speed(), 12.5f, 1e-4f) << "the rigid body's speed is what collision handlers read";
    EXPECT_NEAR(rb->velocity().z, 12.5f, 1e-4f) << "along its heading when it stood still";
}

TEST_F(PhysicsConsoleTest, BadContactCommandsAreErrorsThatSayWhatIsWrong) {
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Box("Crate", {5, 0, 0}, {1, 1, 1});
    world.CreateObject("Empty");
    SceneObject* sleeping = Trigger("Sleeping", {9, 0, 0}, {1, 1, 1});
    sleeping->SetActive(false);
    // The error column is a fragment searched for in the output, so a row can name just the part
    // that matters.
    const struct {
        const char* command;
        const char* error;
    } cases[] = {
        {"enter Crate", "usage: enter OBJ_A OBJ_B"},
        {"enter Crate Wall", "'Wall' has no trigger volume (nor has 'Crate')"},
        {"exit Crate Nowhere", "Nowhere"},
        {"enter Empty Wall", "'Empty' has no collider on it or below it"},
        {"enter Crate Sleeping", "is not active"},
        {"collide Crate Wall fast", "SPEED must be a number"},
        {"collide Crate Wall -3", "SPEED must be a number"},
        {"collide Crate Wall", "usage: collide OBJ_A OBJ_B SPEED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Emptied per row, or an earlier row's message could satisfy the search.
        out.str("");
        EXPECT_EQ(Run(c.command), Console::Outcome::error);
        EXPECT_NE(out.str().find(c.error), std::string::npos) << out.str();
        // Searching backwards from index 0 can match at the very start only, which makes this a
        // starts-with test.
        EXPECT_EQ(out.str().rfind("ERROR line ", 0), 0u) << out.str();
    }
}
