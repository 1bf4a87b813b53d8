#pragma once

#include "engine/core/system.h"
#include "engine/platform/link_opener.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// What happens to a link the game opens: headless runs and tests only record it; a window run also
// hands it to the desktop's handler.
enum class LinkHandling { recordOnly, desktop };

// The device facilities the game asks the platform for: network reachability and opening a link.
class Platform : public System {
  public:
    Platform() = default;
    explicit Platform(std::string linkHandlerProgram) : opener_(std::move(linkHandlerProgram)) {}

    // Whether the device reports a network connection. Read from any thread (ad networks do).
    bool isNetworkReachable() const { return reachable_->load(std::memory_order_relaxed); }
    void SetNetworkReachable(bool reachable) { reachable_->store(reachable, std::memory_order_relaxed); }
    // The same answer for a reader that may outlive the platform.
    std::shared_ptr<const std::atomic<bool>> reachability() const { return reachable_; }

    // Opens `url`: records it, and with desktop handling starts the desktop's handler for it. A link
    // that is not a well-formed absolute URL is refused with an error in the log, and false.
    bool OpenLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return opened_; }
    LinkHandling linkHandling() const { return handling_; }
    void SetLinkHandling(LinkHandling handling) { handling_ = handling; }
    void WaitForLinkHandlers() { opener_.WaitForAll(); }

    // The app's persistent data folder (caches live here); empty until the program sets it.
    const std::filesystem::path& persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

    void EndOfFrame() override { opener_.ReapFinished(); }

  private:
    std::shared_ptr<std::atomic<bool>> reachable_ = std::make_shared<std::atomic<bool>>(true);
    LinkHandling handling_ = LinkHandling::recordOnly;
    std::vector<std::string> opened_;
    std::filesystem::path dataPath_;
    DesktopLinkOpener opener_;
};

// The platform of a world, created on first use.
Platform& PlatformOf(World& world);

} // namespace engine
