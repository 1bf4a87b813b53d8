/*
 * Settles how much the renderer draws: setting text becomes a quality, and an automatic request is
 * decided from the renderer's name and a CPU count, both passed in by the caller. The functions
 * share no state.
 */
#include "engine/window/graphics_quality.h"

#include <algorithm>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

// Matching is exact and case-sensitive, so "High" or an empty text gives nullopt.
std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view text) {
    if (text == "auto") return GraphicsQuality::automatic;
    if (text == "high") return GraphicsQuality::high;
    if (text == "low") return GraphicsQuality::low;
    return std::nullopt;
}

const char* NameOf(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::high:
        return "high";
    case GraphicsQuality::low:
        return "low";
    case GraphicsQuality::automatic:
        break;
    }
    return "auto";
}

bool IsSoftwareRenderer(std::string_view rendererName) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast"})
        if (rendererName.find(software) != std::string_view::npos) return true;
    return false;
}

GraphicsQuality ResolveGraphicsQuality(GraphicsQuality requested, std::string_view rendererName,
                                       int cpuCount) {
    if (requested != GraphicsQuality::automatic) return requested;
    constexpr int kCpusForSoftwareShadows = 8;
    // On llvmpipe, 4 CPUs give low and 8 give high; a name that matches no software rasteriser
    // gives high whatever the count.
    return IsSoftwareRenderer(rendererName) && cpuCount < kCpusForSoftwareShadows ? GraphicsQuality::low
                                                                                  : GraphicsQuality::high;
}

int UsableCpuCount() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 means the calling thread; if the call fails, the portable count below is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    // hardware_concurrency may return 0 when the count is unknown.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace engine
