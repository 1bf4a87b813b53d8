/*
 * Turns descriptor text from the network or the cache into records without throwing on malformed
 * JSON. ParseDescriptor checks the structure and rejects the whole text on a wrong one, while the
 * helpers replace odd single values with an empty string or 0.
 */
#include "game/promo/MoreAppsDescriptor.h"

#include "engine/core/log.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace more_apps {
namespace {

using nlohmann::json;

std::string textMember(const json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int versionOf(const json& root) {
    auto it = root.find(KEY_VERSION);
    if (it == root.end() || !it->is_number()) return 0;
    // A number out of the 32-bit range is clamped rather than wrapped.
    const double value = it->get<double>();
    // The comparison is made in double, before any cast to int: 3000000000 gives 2147483647, while
    // 3.7 passes both checks and is cut to 3.
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return it->is_number_integer() ? int(it->get<long long>()) : int(value);
}

} // namespace

AppItemRectangle ParseItem(const json& node) {
    return {textMember(node, "AppTitle"), textMember(node, "IconUrl"), textMember(node, "Id"),
            textMember(node, "Id")};
}

std::optional<MoreAppsDescriptor> ParseDescriptor(std::string_view text, std::string_view parseErrorLine) {
    // The last argument turns exceptions off; bad text yields a discarded value, tested below.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    MoreAppsDescriptor descriptor;
    bool valid = !root.is_discarded() && root.is_object();
    if (valid) {
        descriptor.Version = versionOf(root);
        auto list = root.find(std::string(KEY_APPLIST) + KEY_ANDROID);
        if (list != root.end()) {
            valid = list->is_array();
            for (std::size_t i = 0; valid && i < list->size(); ++i) {
                const json& item = (*list)[i];
                // One entry that is not an object ends the loop and fails the descriptor, even if
                // earlier entries were read.
                valid = item.is_object();
                if (valid) descriptor.Items.push_back(ParseItem(item));
            }
        }
    }
    if (!valid) {
        engine::Log::Error(parseErrorLine);
        return std::nullopt;
    }
    descriptor.AppsCount = int(descriptor.Items.size());
    return descriptor;
}

} // namespace more_apps
