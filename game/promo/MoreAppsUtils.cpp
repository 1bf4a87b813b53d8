/*
 * Keeps the promotion descriptor and icons on disk: finds, reads, decodes, replaces and deletes
 * them. IsUsableIcon and GetSprite decode with the same limits, so bytes accepted by the check
 * also decode when they are read back unchanged. Both writers go through one helper that replaces
 * the file atomically and logs a failure.
 */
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

// symlink_status does not follow links, so a symbolic link is not taken for a cache file. A
// missing file or a failed query gives false instead of throwing.
bool isRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
}

bool write(const std::filesystem::path& file, std::string_view bytes) {
    const engine::Result<> written = engine::WriteFileAtomically(file, bytes);
    if (!written) engine::Log::Error("more apps cache: " + written.error());
    return written.ok();
}

} // namespace

engine::Result<> IsUsableIcon(const std::vector<std::uint8_t>& bytes) {
    const auto sprite =
        engine::DecodePngSprite(bytes, iconLimits(), "icon", glm::vec2(0.5f), kIconPixelsPerUnit);
    if (!sprite) return sprite.failure();
    return engine::Ok();
}

bool MoreAppsCache::ConfigFileExists() const { return isRegularFile(GetSettingsFilePath()); }

engine::SpritePtr MoreAppsCache::GetSprite(int index) const {
    const std::filesystem::path file = GetImagePath(index);
    // An icon that is not there is a normal state, so it gives no sprite without a warning or a
    // deletion.
    if (!isRegularFile(file)) return nullptr;
    const engine::Result<std::string> read = engine::ReadInputFile(file, kMaxIconBytes);
    // A failed read is passed on as a failed decode, so both end in the branch below, which logs
    // the reason and deletes the file.
    const engine::Result<engine::SpritePtr> sprite =
        read ? engine::DecodePngSprite(std::vector<std::uint8_t>(read->begin(), read->end()), iconLimits(),
                                       file.filename().string(), glm::vec2(0.5f), kIconPixelsPerUnit)
             : read.failure();
    if (!sprite) {
        engine::Log::Warning("more apps cache: " + file.string() + " is not a usable icon (" +
                             sprite.error() + "); it is deleted and will be fetched again");
        DeleteIcon(index);
        return nullptr;
    }
    return *sprite;
}

engine::Result<std::string> MoreAppsCache::ReadDescriptor() const {
    return engine::ReadInputFile(GetSettingsFilePath(), kMaxDescriptorBytes);
}

void MoreAppsCache::SetDescriptorAside() const {
    const std::filesystem::path file = GetSettingsFilePath();
    std::filesystem::path aside = file;
    // Appends to the file name without a separator: "a.json" becomes "a.json.unreadable" in the
    // same folder.
    aside += ".unreadable";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // When the rename fails the file is removed instead, because left under its own name it would
    // be found and read again.
    if (ec) std::filesystem::remove(file, ec);
}

bool MoreAppsCache::WriteDescriptor(const std::string& text) const {
    return write(GetSettingsFilePath(), text);
}

bool MoreAppsCache::WriteIcon(int index, const std::vector<std::uint8_t>& bytes) const {
    // The view borrows the vector's memory without a copy, which is enough because the write ends
    // before the call returns.
    return write(GetImagePath(index),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void MoreAppsCache::DeleteIcon(int index) const {
    // With an error code the removal does not throw, and a file that is already gone is no error.
    std::error_code ec;
    std::filesystem::remove(GetImagePath(index), ec);
}
