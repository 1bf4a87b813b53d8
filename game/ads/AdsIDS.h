#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>

// The advertising identifiers: fixed configuration, read once from the "ads" section of
// content/config.json. Until Load succeeds the defaults below are in use.
class AdsIDS {
  public:
    static inline bool videoAdTesting = false;
    static inline std::string videoGameID = "3718452";
    static inline std::string devicTestID = " 5f3c2a91-7b4e-4d2a-9c61-0e8b7d4a2f13";
    static inline std::string primaryAppID = "4182937465018273~5830194726";
    static inline std::string bannerIDLeftTop = "4182937465018273/1029384756";
    static inline std::string bannerIDRightTop = "4182937465018273/1029384757";
    static inline std::string bannerIDCenterTop = "4182937465018273/1029384758";
    static inline std::string bigBannerID = "4182937465018273/1029384759";
    static inline std::string nativeAdID = "4182937465018273/1029384760";
    static inline std::string interstitialAdIDMediation = "4182937465018273/1029384761";
    static inline std::string interstitialAdIDWithoutMediation = "4182937465018273/1029384762";
    static inline std::string rewardedAdID = "4182937465018273/1029384763";

    // Reads the "ads" section of the configuration file, if it has one. On a bad file or section,
    // fails with one line naming the file, the entry and what is wrong, and changes nothing.
    static engine::Result<> Load(const std::filesystem::path& file);
};
