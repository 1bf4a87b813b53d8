#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How much the renderer draws. `high` is the full look; `low` leaves out the sun's shadows, the
// largest cost of a frame on a software rasteriser. `automatic` picks one for the machine.
enum class GraphicsQuality { automatic, high, low };

// "auto", "high" or "low".
std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view text);
const char* NameOf(GraphicsQuality quality);

// Whether a GL renderer's name is one of Mesa's software rasterisers.
bool IsSoftwareRenderer(std::string_view rendererName);

// What `automatic` comes to: a software rasteriser on fewer than 8 CPUs cannot hold 30 frames a
// second with shadows in a busy scene, so it draws without them; anything else draws everything.
// `high` and `low` stay as they are.
GraphicsQuality ResolveGraphicsQuality(GraphicsQuality requested, std::string_view rendererName,
                                       int cpuCount);

// The CPUs this process may run on (a CPU set given to it counts, not the machine's whole count).
int UsableCpuCount();

} // namespace engine
