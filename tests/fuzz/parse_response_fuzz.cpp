// libFuzzer target: the promotion descriptor parser takes any bytes from the network without
// crashing, and what it accepts is consistent.
#include "engine/core/log.h"
#include "game/promo/MoreAppsDescriptor.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto descriptor = more_apps::ParseDescriptor(text, "MoreAppsPage: Json parse error");
    engine::Log::TakeRecent(); // keep the in-memory log from growing
    if (!descriptor) return 0;
    if (descriptor->AppsCount != int(descriptor->Items.size())) std::abort();
    for (const AppItemRectangle& item : descriptor->Items)
        if (item.appID != item.Id) std::abort();
    return 0;
}
