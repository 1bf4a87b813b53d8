/*
 * Adds the console command `net online` / `net offline`, which sets the network reachability of
 * the platform that belongs to the console's world; other arguments get the usage line.
 */
#include "engine/console/console.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

Console::Outcome netCommand(Console& console, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "online" && args[0] != "offline"))
        return console.Error("usage: net online | net offline");
    PlatformOf(console.world()).SetNetworkReachable(args[0] == "online");
    return Console::Outcome::ok;
}

const bool registered = [] {
    Console::AddCommand("net", netCommand);
    return true;
}();

} // namespace
} // namespace engine
