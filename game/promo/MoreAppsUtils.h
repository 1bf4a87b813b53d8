#pragma once

#include "engine/core/result.h"
#include "engine/ui/sprite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The cache files of one promotion handler in the app's persistent data folder: the descriptor copy
// and one icon per list index. File names are made from the index alone, never from downloaded text.
class MoreAppsCache {
  public:
    static constexpr std::size_t kMaxDescriptorBytes = 256 * 1024;
    static constexpr std::size_t kMaxIconBytes = 512 * 1024;
    static constexpr int kMaxIconSide = 1024;

    MoreAppsCache(std::filesystem::path folder, std::string descriptorFile, std::string iconPrefix)
        : folder_(std::move(folder)), descriptorFile_(std::move(descriptorFile)),
          iconPrefix_(std::move(iconPrefix)) {}

    std::filesystem::path GetSettingsFilePath() const { return folder_ / descriptorFile_; }
    bool ConfigFileExists() const;
    std::filesystem::path GetImagePath(int index) const {
        return folder_ / (iconPrefix_ + std::to_string(index) + ".png");
    }
    // The icon of entry `index` as a sprite (pivot at its centre, 40 pixels per unit), or none when its
    // file is missing. A file that does not decode within the limits is deleted, as if never fetched.
    engine::SpritePtr GetSprite(int index) const;

    // The descriptor copy's text, or why it cannot be read.
    engine::Result<std::string> ReadDescriptor() const;
    // Moves an unreadable descriptor copy aside (keeping it for a look), so it can be fetched anew.
    void SetDescriptorAside() const;
    // Replaces a file whole; false (with the reason logged) when it could not be written.
    bool WriteDescriptor(const std::string& text) const;
    bool WriteIcon(int index, const std::vector<std::uint8_t>& bytes) const;
    void DeleteIcon(int index) const;

  private:
    std::filesystem::path folder_;
    std::string descriptorFile_;
    std::string iconPrefix_;
};

// Whether `bytes` decode as an icon within the cache's limits; a failure says why not.
engine::Result<> IsUsableIcon(const std::vector<std::uint8_t>& bytes);

// The rectangle handler's files.
class UtilsRectangle : public MoreAppsCache {
  public:
    explicit UtilsRectangle(std::filesystem::path folder)
        : MoreAppsCache(std::move(folder), "MoreAppsOrbit52Rectangle.json", "RectangleMoreAppIcon_") {}
};

// The native handler's files.
class UtilsNativeAds : public MoreAppsCache {
  public:
    explicit UtilsNativeAds(std::filesystem::path folder)
        : MoreAppsCache(std::move(folder), "Orbit52_MoreAppsNativeAds.json", "NativeAdsMoreAppIcon_") {}
    std::filesystem::path GetImagePathNativeAds(int index) const { return GetImagePath(index); }
};
