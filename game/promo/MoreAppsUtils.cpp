#include "game/promo/MoreAppsUtils.h"

#include "engine/core/log.h"
#include "engine/platform/file_write.h"
#include "engine/platform/input_file.h"
#include "engine/ui/png_decoder.h"

#include <system_error>

namespace {

constexpr float kIconPixelsPerUnit = 40.0f;

engine::PictureLimits iconLimits() {
    return {MoreAppsCache::kMaxIconSide, MoreAppsCache::kMaxIconSide, MoreAppsCache::kMaxIconBytes};
}

bool isRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
}

bool write(const std::filesystem::path& file, std::string_view bytes) {
    const engine::FileWriteResult written = engine::WriteFileAtomically(file, bytes);
    if (!written.ok()) engine::Log::Error("more apps cache: " + written.error);
    return written.ok();
}

} // namespace

bool IsUsableIcon(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return engine::DecodePngSprite(bytes, iconLimits(), "icon", glm::vec2(0.5f), kIconPixelsPerUnit, error) !=
           nullptr;
}

bool MoreAppsCache::ConfigFileExists() const { return isRegularFile(GetSettingsFilePath()); }

engine::SpritePtr MoreAppsCache::GetSprite(int index) const {
    const std::filesystem::path file = GetImagePath(index);
    if (!isRegularFile(file)) return nullptr;
    const engine::InputFile read = engine::ReadInputFile(file, kMaxIconBytes);
    std::string error = read.error;
    engine::SpritePtr sprite;
    if (read.ok()) {
        const std::vector<std::uint8_t> bytes(read.text.begin(), read.text.end());
        sprite = engine::DecodePngSprite(bytes, iconLimits(), file.filename().string(), glm::vec2(0.5f),
                                         kIconPixelsPerUnit, error);
    }
    if (!sprite) {
        engine::Log::Warning("more apps cache: " + file.string() + " is not a usable icon (" + error +
                             "); it is deleted and will be fetched again");
        DeleteIcon(index);
    }
    return sprite;
}

bool MoreAppsCache::ReadDescriptor(std::string& text, std::string& error) const {
    engine::InputFile read = engine::ReadInputFile(GetSettingsFilePath(), kMaxDescriptorBytes);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    text = std::move(read.text);
    return true;
}

void MoreAppsCache::SetDescriptorAside() const {
    const std::filesystem::path file = GetSettingsFilePath();
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) std::filesystem::remove(file, ec);
}

bool MoreAppsCache::WriteDescriptor(const std::string& text) const {
    return write(GetSettingsFilePath(), text);
}

bool MoreAppsCache::WriteIcon(int index, const std::vector<std::uint8_t>& bytes) const {
    return write(GetImagePath(index),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void MoreAppsCache::DeleteIcon(int index) const {
    std::error_code ec;
    std::filesystem::remove(GetImagePath(index), ec);
}
