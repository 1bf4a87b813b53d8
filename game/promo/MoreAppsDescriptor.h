#pragma once

#include "engine/ui/sprite.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the promotion descriptor. The rectangle and native handlers are twins: each names
// the records as its own, and both names denote the same types.

// One promoted app of the descriptor's list.
struct AppItemRectangle {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;    // store package identifier
    std::string appID; // the same identifier again
};
using AppItemNativeAds = AppItemRectangle;

struct MoreAppsDescriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItemRectangle> Items;
};
using MoreAppsDescriptorNativeAds = MoreAppsDescriptor;

// What a panel's list view shows for one item.
struct ItemContainer {
    engine::SpritePtr sprite;
    std::string appName;
    std::string appID;
    std::function<void()> btnAction;
};
using ItemContainerNativeAds = ItemContainer;

namespace more_apps {

inline constexpr const char* KEY_VERSION = "Version";
inline constexpr const char* KEY_APPLIST = "AppsList";
inline constexpr const char* KEY_IOS = "-iOS";
inline constexpr const char* KEY_ANDROID = "-Android";

// One entry of the list: "AppTitle", "IconUrl" and "Id" (twice, as `Id` and `appID`), each empty
// when absent or not text.
AppItemRectangle ParseItem(const nlohmann::json& node);

// Parses a descriptor text: "Version" (0 when absent or not a number) and the list "AppsList-Android"
// (empty when absent). Text that is not JSON, a root that is not an object, a list that is not an
// array or an entry that is not an object gives nothing, with `parseErrorLine` written at error level.
std::optional<MoreAppsDescriptor> ParseDescriptor(std::string_view json, std::string_view parseErrorLine);

} // namespace more_apps
