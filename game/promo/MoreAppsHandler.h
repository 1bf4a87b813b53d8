#pragma once

#include "engine/core/component.h"
#include "engine/net/http_request.h"
#include "game/promo/ForceAcceptAll.h"
#include "game/promo/MoreAppsDescriptor.h"
#include "game/promo/MoreAppsUtils.h"
#include "game/promo/RoutineWithData.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

class MoreAppsScrollController;
class MoreAppsItemLoader;

// What sets the two promotion handlers apart: their cache files and their log lines.
struct MoreAppsVariant {
    bool rectangle;         // the rectangle handler writes the extra debug lines
    const char* pagePrefix; // "MoreAppsPageRectangle" or "MoreAppsPage", before ": WWW error: "...
    const char* parseErrorLine;
    bool* updatesChecked; // the class's _updatesChecked
    std::function<MoreAppsCache(const std::filesystem::path& folder)> files;
};

// The promotion handler both panels use: downloads the descriptor over a pinned connection, keeps it
// and one icon per entry in the persistent data folder, replaces the copy only with a higher
// version, and shows one random entry on a panel's list view. MoreAppsHandlerRectangle and
// MoreAppsHandlerNativeAds are its two variants.
class MoreAppsHandler : public engine::Component {
  public:
    using ForceAcceptAll = ::ForceAcceptAll;

    bool logOn = false;
    std::string configFileUrl;
    std::optional<MoreAppsDescriptor> _currentDesc;

    explicit MoreAppsHandler(MoreAppsVariant variant) : variant_(std::move(variant)) {}

    void OnStart() override;

    AppItemRectangle parseItem(const nlohmann::json& node) { return more_apps::ParseItem(node); }
    std::optional<MoreAppsDescriptor> parseResponse(const std::string& json);
    void checkForUpdates();
    void loadConfig();
    engine::Routine DownloadDescriptor();
    engine::Routine updateMoreAppsPage(std::string responseJson);
    // Produces true into `produce` when the icon of entry `index` was fetched, decoded and saved.
    engine::Routine downloadImage(int index, std::shared_ptr<std::any> produce);

    std::function<void()> getBtnAction(const std::string& id);
    void loadStaticItems();
    engine::Routine updateUI(bool forceReplace, MoreAppsScrollController* scrollViewController);
    // Starts updateUI as a routine of this handler (the rotators do).
    void StartUpdateUI(bool forceReplace, MoreAppsScrollController* scrollViewController);

    MoreAppsCache files() const;
    // The game's own package identifier: its entry is never shown.
    static const std::string& ownPackage();

  private:
    engine::HttpRequest request(const std::string& url, std::size_t maxBytes) const;
    engine::Routine fetch(engine::HttpRequest request, std::shared_ptr<engine::HttpResponse> response);
    void forgetChangedIcons(const MoreAppsDescriptor& next) const;
    std::optional<int> pickEntry();

    MoreAppsVariant variant_;
    std::mt19937 dice_{std::random_device{}()};
    unsigned long routines_ = 0;
};

// What each variant holds for its class alone: the handler created last and whether this run has
// checked for a new descriptor.
template <class Self>
class MoreAppsHandlerOf : public MoreAppsHandler {
  public:
    static inline bool _updatesChecked = false;
    static inline Self* Instance = nullptr;

    explicit MoreAppsHandlerOf(MoreAppsVariant variant) : MoreAppsHandler(std::move(variant)) {}
    void OnCreated() override { Instance = static_cast<Self*>(this); }
    void OnDestroyed() override {
        if (Instance == this) Instance = nullptr;
    }
};

// The handler of the rectangle panel on the main menu.
class MoreAppsHandlerRectangle : public MoreAppsHandlerOf<MoreAppsHandlerRectangle> {
  public:
    MoreAppsHandlerRectangle();
    engine::Routine DownloadJsonDescriptor() { return DownloadDescriptor(); }
};

// The handler of the native-style panel in the exit dialog.
class MoreAppsHandlerNativeAds : public MoreAppsHandlerOf<MoreAppsHandlerNativeAds> {
  public:
    MoreAppsHandlerNativeAds();
    engine::Routine DownloadJsonDescriptorNativeAds() { return DownloadDescriptor(); }
};
