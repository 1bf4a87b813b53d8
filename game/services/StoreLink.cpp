#include "game/services/StoreLink.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/state/GameConfig.h"

#include <algorithm>

namespace StoreLink {
namespace {

constexpr std::size_t kMaxIdentifier = 150;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool IsPackageIdentifier(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdentifier) return false;
    int segments = 0;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t dot = std::min(id.find('.', start), id.size());
        const std::string_view segment = id.substr(start, dot - start);
        if (segment.empty() || !isLetter(segment.front())) return false;
        if (!std::all_of(segment.begin(), segment.end(),
                         [](char c) { return isLetter(c) || isDigit(c) || c == '_'; }))
            return false;
        ++segments;
        start = dot + 1;
    }
    return segments >= 2;
}

bool IsStoreName(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifier) return false;
    if (!isLetter(name.front()) && !isDigit(name.front())) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-' || c == '+';
    });
}

std::string AppDetailsLink(const GameConfig& config) {
    return config.appDetailsLinkPrefix + config.packageIdentifier;
}

engine::Result<> Validate(std::string_view link, const GameConfig& config) {
    // The longest configured prefix the link starts with.
    const std::string* prefix = nullptr;
    for (const std::string& candidate : config.storeLinkPrefixes)
        if (!candidate.empty() && link.starts_with(candidate) &&
            (!prefix || candidate.size() > prefix->size()))
            prefix = &candidate;
    if (!prefix) return engine::Fail("it does not start with a configured store prefix");
    const std::string_view id = link.substr(prefix->size());
    if (*prefix == config.appDetailsLinkPrefix) {
        if (!IsPackageIdentifier(id))
            return engine::Fail("\"" + std::string(id) + "\" is not a well-formed package identifier");
    } else if (!IsStoreName(id)) {
        return engine::Fail("\"" + std::string(id) + "\" is not a well-formed store name");
    }
    return engine::Ok();
}

bool Open(engine::World& world, const std::string& link) {
    if (const engine::Result<> valid = Validate(link, GameConfig::Current()); !valid) {
        engine::Log::Error("the store link \"" + link + "\" is not opened: " + valid.error());
        return false;
    }
    return engine::PlatformOf(world).OpenLink(link);
}

} // namespace StoreLink
