/*
 * Fills the static members of AdsIDS from the "ads" section in two steps. readSection checks each
 * entry, finding its target and required form in the textEntries table, and collects the results
 * in ReadValues. Load copies them into the members only when the whole section has passed, so a
 * bad entry leaves the earlier values untouched. A new text setting needs a row in that table, and
 * a Static line to appear in the registry.
 */
#include "game/ads/AdsIDS.h"

#include "engine/core/registry.h"
#include "engine/platform/json_file.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

using nlohmann::json;

// The forms of the identifiers: what a valid value looks like, and how to say it.
struct IdForm {
    std::regex pattern;
    const char* description;
};

// The patterns carry no anchors because regex_match tests the whole text: "123" fits, while "12a"
// and an empty string do not.
const IdForm kDigits{std::regex("[0-9]+"), "decimal digits"};
// The leading space is part of the form, so the same identifier without it is refused.
const IdForm kDeviceId{
    std::regex(" [0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"),
    "a space followed by a device identifier of the form 8-4-4-4-12 hexadecimal digits"};
// This and the unit form differ only in the joining sign, which catches one kind put in the
// other's place: "12~34" is an application, "12/34" a unit.
const IdForm kAppId{std::regex("[0-9]+~[0-9]+"),
                    "a publisher number and an application number joined by \"~\""};
const IdForm kAdUnit{std::regex("[0-9]+/[0-9]+"), "a publisher number and a unit number joined by \"/\""};

// Holds borrowed pointers only: to a literal, to a static member and to one of the forms above,
// which all last as long as the program.
struct TextEntry {
    const char* key;
    std::string* value;
    const IdForm* form;
};

const std::vector<TextEntry>& textEntries() {
    static const std::vector<TextEntry> entries = {
        {"videoGameID", &AdsIDS::videoGameID, &kDigits},
        {"devicTestID", &AdsIDS::devicTestID, &kDeviceId},
        {"primaryAppID", &AdsIDS::primaryAppID, &kAppId},
        {"bannerIDLeftTop", &AdsIDS::bannerIDLeftTop, &kAdUnit},
        {"bannerIDRightTop", &AdsIDS::bannerIDRightTop, &kAdUnit},
        {"bannerIDCenterTop", &AdsIDS::bannerIDCenterTop, &kAdUnit},
        {"bigBannerID", &AdsIDS::bigBannerID, &kAdUnit},
        {"nativeAdID", &AdsIDS::nativeAdID, &kAdUnit},
        {"interstitialAdIDMediation", &AdsIDS::interstitialAdIDMediation, &kAdUnit},
        {"interstitialAdIDWithoutMediation", &AdsIDS::interstitialAdIDWithoutMediation, &kAdUnit},
        {"rewardedAdID", &AdsIDS::rewardedAdID, &kAdUnit},
    };
    return entries;
}

// The values of a section, checked before any of them is taken.
struct ReadValues {
    // Empty when the key is left out, which Load must tell apart from an explicit false: only a
    // value that was given replaces the current one.
    std::optional<bool> videoAdTesting;
    // Each pair is the member to set and its new text.
    std::vector<std::pair<std::string*, std::string>> texts;
};

// Stops at the first bad entry. `out` may be partly filled by then, so a caller must not use it
// after a failure.
engine::Result<> readSection(const json& section, ReadValues& out) {
    for (const auto& [key, value] : section.items()) {
        // Handled ahead of the table, whose rows can only point at strings.
        if (key == "videoAdTesting") {
            if (!value.is_boolean()) return engine::Fail("ads.videoAdTesting must be true or false");
            out.videoAdTesting = value.get<bool>();
            continue;
        }
        const auto& entries = textEntries();
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const TextEntry& e) { return key == e.key; });
        // An unknown key is an error, not skipped, so a misspelt name is reported and does not
        // quietly leave the old value in use.
        if (entry == entries.end()) return engine::Fail("ads." + key + " is not a known setting");
        if (!value.is_string()) return engine::Fail("ads." + key + " must be a string");
        const std::string text = value.get<std::string>();
        if (!std::regex_match(text, entry->form->pattern))
            return engine::Fail("ads." + key + " is \"" + text + "\", which is not " +
                                entry->form->description);
        out.texts.emplace_back(entry->value, text);
    }
    return engine::Ok();
}

// The chain runs while the program's static objects are initialised. Each line ties a quoted name
// to the address of a member, so what Load writes later is seen through it too.
const auto registered =
    engine::Reflect<AdsIDS>("AdsIDS")
        .ClassWide()
        .Static("videoAdTesting", &AdsIDS::videoAdTesting)
        .Static("videoGameID", &AdsIDS::videoGameID)
        .Static("devicTestID", &AdsIDS::devicTestID)
        .Static("primaryAppID", &AdsIDS::primaryAppID)
        .Static("bannerIDLeftTop", &AdsIDS::bannerIDLeftTop)
        .Static("bannerIDRightTop", &AdsIDS::bannerIDRightTop)
        .Static("bannerIDCenterTop", &AdsIDS::bannerIDCenterTop)
        .Static("bigBannerID", &AdsIDS::bigBannerID)
        .Static("nativeAdID", &AdsIDS::nativeAdID)
        .Static("interstitialAdIDMediation", &AdsIDS::interstitialAdIDMediation)
        .Static("interstitialAdIDWithoutMediation", &AdsIDS::interstitialAdIDWithoutMediation)
        .Static("rewardedAdID", &AdsIDS::rewardedAdID);

} // namespace

// May be called again: an entry that is left out keeps the value it has at that moment, which is
// the default only if no earlier call changed it.
engine::Result<> AdsIDS::Load(const std::filesystem::path& file) {
    const engine::Result<json> root = engine::ReadJsonFile(file);
    if (!root) return root.failure();
    // No section is a success. contains() is also false when the root is not an object, so such a
    // file changes nothing either.
    if (!root->contains("ads")) return engine::Ok();
    if (!root->at("ads").is_object()) return engine::Fail(file.string() + ": ads must be an object");
    ReadValues values;
    if (const engine::Result<> read = readSection(root->at("ads"), values); !read)
        return engine::Fail(file.string() + ": " + read.error());
    if (values.videoAdTesting) videoAdTesting = *values.videoAdTesting;
    // Nothing can be refused from here on, so the members are updated together.
    for (auto& [target, text] : values.texts)
        *target = std::move(text);
    return engine::Ok();
}
