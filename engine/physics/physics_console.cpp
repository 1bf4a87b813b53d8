// The console's contact commands: enter, exit and collide (see the console's contract).

#include "engine/console/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// The collider an object address stands for: the first on the object, else the first below it.
Result<Collider*> colliderOf(Console& console, const std::string& address) {
    // A failed lookup passes on the resolver's own error, so the user sees why the address did not
    // resolve.
    const Result<SceneObject*> object = console.resolver().ResolveObject(address);
    if (!object) return Fail(object.error());
    Collider* collider = (*object)->GetComponentInChildren<Collider>(true);
    if (!collider) return Fail("'" + address + "' has no collider on it or below it");
    // Checked apart from the search, so that an inactive collider gets its own message instead of
    // being reported as absent.
    if (!collider->isLive())
        return Fail("the collider of '" + address + "' (on " + collider->sceneObject().name() +
                    ") is not active");
    return collider;
}

// Serves both enter and exit, which differ only in the usage text and the final call. Arguments
// are resolved in order, so if both are bad the first one is reported.
Console::Outcome triggerCommand(Console& c, const std::vector<std::string>& args, bool enter) {
    const char* usage = enter ? "usage: enter OBJ_A OBJ_B" : "usage: exit OBJ_A OBJ_B";
    if (args.size() != 2) return c.Error(usage);
    const Result<Collider*> first = colliderOf(c, args[0]);
    if (!first) return c.Error(first.error());
    const Result<Collider*> second = colliderOf(c, args[1]);
    if (!second) return c.Error(second.error());
    Collider* a = *first;
    Collider* b = *second;
    // One trigger volume is enough, and it may be either argument. Two solid colliders are
    // refused.
    if (!a->isTrigger && !b->isTrigger)
        return c.Error("'" + args[1] + "' has no trigger volume (nor has '" + args[0] + "')");
    PhysicsWorld& physics = PhysicsOf(c.world());
    if (enter)
        physics.SimulateTriggerEnter(*a, *b);
    else
        physics.SimulateTriggerExit(*a, *b);
    return Console::Outcome::ok;
}

Console::Outcome collideCommand(Console& c, const std::vector<std::string>& args) {
    if (args.size() != 3) return c.Error("usage: collide OBJ_A OBJ_B SPEED");
    float speed = 0;
    // The speed is checked before the addresses are resolved, so a bad number is reported first.
    // Zero is accepted, -1 is refused.
    if (!TextCodec<float>::Parse(args[2], speed, {}) || speed < 0)
        return c.Error("collide: SPEED must be a number of metres per second, 0 or more; got '" + args[2] +
                       "'");
    const Result<Collider*> a = colliderOf(c, args[0]);
    if (!a) return c.Error(a.error());
    const Result<Collider*> b = colliderOf(c, args[1]);
    if (!b) return c.Error(b.error());
    // The first star opens the Result and the second follows the collider pointer, which is valid
    // because both errors were handled above.
    PhysicsOf(c.world()).SimulateCollision(**a, **b, speed);
    return Console::Outcome::ok;
}

// The variable exists so that its initialiser runs at program start and adds the commands.
const bool registered = [] {
    Console::AddCommand(
        "enter", [](Console& c, const std::vector<std::string>& a) { return triggerCommand(c, a, true); });
    Console::AddCommand(
        "exit", [](Console& c, const std::vector<std::string>& a) { return triggerCommand(c, a, false); });
    // This function already has the signature of a command, so it needs no wrapper to supply an
    // extra argument.
    Console::AddCommand("collide", collideCommand);
    return true;
}();

} // namespace
} // namespace engine
