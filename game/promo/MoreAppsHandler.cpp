/*
 * Runs a promotion panel from static scene items, a cached descriptor and a downloaded one.
 * OnStart lists the static items, loads the cached copy and turns to the network if that copy is
 * absent or unusable. A download goes through fetch and parseResponse to updateMoreAppsPage, which
 * decides whether it replaces the cache. StartUpdateUI swaps the list's content for one random
 * entry, fetching its icon if needed. The routines share _currentDesc, which can change during a
 * co_await, so it is checked again after waits. Icon files belong to entries by index alone.
 */
#include "game/promo/MoreAppsHandler.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "game/promo/ItemLoader.h"
#include "game/promo/MoreAppsScrollController.h"
#include "game/services/StoreLink.h"
#include "game/state/GameConfig.h"

#include <algorithm>

using engine::Log;

namespace {
// In seconds; it limits the life of the loader component, not of the items already added to the
// list.
constexpr double kStaticItemsLifetime = 0.1;
} // namespace

const std::string& MoreAppsHandler::ownPackage() { return GameConfig::Current().packageIdentifier; }

MoreAppsCache MoreAppsHandler::files() const {
    return variant_.files(engine::PlatformOf(world()).persistentDataPath());
}

void MoreAppsHandler::OnStart() {
    loadStaticItems();
    const MoreAppsCache cache = files();
    if (cache.ConfigFileExists()) {
        loadConfig();
        // A copy that cannot be read is set aside and fetched again, rather than leaving the panel
        // without a descriptor for good.
        if (!_currentDesc) {
            Log::Warning(std::string(variant_.pagePrefix) + ": the cached descriptor " +
                         cache.GetSettingsFilePath().string() +
                         " cannot be used; it is set aside and fetched again");
            // This has to come before the new download is handled: updateMoreAppsPage gives up
            // when a cached file exists but no descriptor is loaded, and takes its first-time path
            // only when there is no file.
            cache.SetDescriptorAside();
            checkForUpdates();
        }
    } else {
        checkForUpdates();
    }
    if (logOn) Log::Debug("MoreAppsPage: data path: " + cache.GetSettingsFilePath().string());
}

std::optional<MoreAppsDescriptor> MoreAppsHandler::parseResponse(const std::string& json) {
    return more_apps::ParseDescriptor(json, variant_.parseErrorLine);
}

// The flag is set before the address and the network are checked, so an attempt that ends early
// also counts and updateUI does not ask again while it stays set.
void MoreAppsHandler::checkForUpdates() {
    *variant_.updatesChecked = true;
    if (configFileUrl.empty()) {
        Log::Debug(std::string(variant_.pagePrefix) + ": no descriptor address is configured");
        return;
    }
    if (!engine::PlatformOf(world()).isNetworkReachable()) return;
    StartRoutine("DownloadDescriptor", DownloadDescriptor());
}

// On a read or parse failure _currentDesc ends up empty, which is how OnStart recognises an
// unusable copy.
void MoreAppsHandler::loadConfig() {
    const engine::Result<std::string> text = files().ReadDescriptor();
    if (!text) {
        Log::Error(std::string(variant_.pagePrefix) + ": " + text.error());
        _currentDesc.reset();
        return;
    }
    _currentDesc = parseResponse(*text);
}

engine::HttpRequest MoreAppsHandler::request(const std::string& url, std::size_t maxBytes) const {
    engine::HttpRequest request;
    request.url = url;
    request.limits.maxBytes = maxBytes;
    request.certificateCheck = std::make_shared<ForceAcceptAll>();
    return request;
}

engine::Routine MoreAppsHandler::fetch(engine::HttpRequest request,
                                       std::shared_ptr<engine::HttpResponse> response) {
    // The flag and the response are shared with the callback, so both still exist if the answer
    // comes after this routine's frame is gone. The flag is set last, once the response has been
    // copied.
    auto finished = std::make_shared<bool>(false);
    engine::HttpClientOf(world()).Get(
        std::move(request),
        [response, finished](const engine::HttpResponse& answer) {
            *response = answer;
            *finished = true;
        },
        this);
    // (The wait reads the flag through a plain pointer: this frame holds it alive meanwhile.)
    co_await engine::WaitUntil{[flag = finished.get()] { return *flag; }};
    if (!variant_.rectangle && !response->serverKey.empty()) Log::Debug(response->serverKey);
}

engine::Routine MoreAppsHandler::DownloadDescriptor() {
    const std::string prefix = variant_.pagePrefix;
    if (variant_.rectangle) Log::Debug("URL =    " + configFileUrl);
    auto response = std::make_shared<engine::HttpResponse>();
    co_await fetch(request(configFileUrl, MoreAppsCache::kMaxDescriptorBytes), response);
    if (variant_.rectangle) Log::Debug("After    " + response->error);
    if (!response->ok) {
        Log::Error(prefix + ": WWW error: " + response->error);
        co_return;
    }
    if (logOn) Log::Debug(prefix + ": Descriptor downloaded");
    // The native variant skips this check; there an empty body fails in the parser, which logs its
    // own error line.
    if (variant_.rectangle && response->body.empty()) {
        Log::Error("WWW is Null");
        co_return;
    }
    co_await updateMoreAppsPage(std::move(response->body));
}

// Needs a loaded _currentDesc, and must run before it is replaced, because the old list is what
// the new one is compared with.
void MoreAppsHandler::forgetChangedIcons(const MoreAppsDescriptor& next) const {
    // An icon is kept by index: one whose entry now names another picture would show another app.
    const MoreAppsCache cache = files();
    const std::size_t kept = std::min(next.Items.size(), _currentDesc->Items.size());
    for (std::size_t i = 0; i < kept; ++i)
        if (next.Items[i].IconUrl != _currentDesc->Items[i].IconUrl) cache.DeleteIcon(int(i));
    // Removes icons past the end of a shorter list: going from 5 entries to 3 deletes icons 3 and
    // 4. With a longer list the loop does nothing.
    for (int i = next.AppsCount; i < _currentDesc->AppsCount; ++i)
        cache.DeleteIcon(i);
}

engine::Routine MoreAppsHandler::updateMoreAppsPage(std::string responseJson) {
    std::optional<MoreAppsDescriptor> next = parseResponse(responseJson);
    if (!next) {
        if (variant_.rectangle) Log::Error("MoreAppsPage: Error parsing downloaded descriptor file");
        co_return;
    }
    const MoreAppsCache cache = files();
    if (cache.ConfigFileExists()) {
        // A copy on disk without a loaded descriptor leaves no version to compare with, so the
        // download is dropped.
        if (!_currentDesc) co_return;
        if (variant_.rectangle) {
            Log::Debug("NewN  " + std::to_string(next->Version));
            Log::Debug("OldN " + std::to_string(_currentDesc->Version));
        }
        // Only a strictly higher version replaces the copy: with version 5 loaded, a downloaded 5
        // or 4 is ignored and 6 is taken.
        if (_currentDesc->Version < next->Version) {
            // Written first, so that a failed write leaves the old descriptor and its icons in use
            // together. New icons are not fetched on this path; updateUI gets them when an entry
            // is picked.
            if (!cache.WriteDescriptor(responseJson)) co_return;
            forgetChangedIcons(*next);
            _currentDesc = std::move(next);
        } else if (variant_.rectangle && logOn) {
            Log::Debug("MoreAppsPageRectangle: Downloaded version is not new.");
        }
        co_return;
    }
    if (variant_.rectangle && logOn) Log::Debug("MoreAppsPageRectangle: First time file load");
    cache.WriteDescriptor(responseJson); // without a copy the descriptor still serves this run
    _currentDesc = std::move(next);
    // Icons one at a time, in list order; after a failure, a frame's pause before the next.
    for (int index = 0; _currentDesc && index < _currentDesc->AppsCount; ++index) {
        // An icon already on disk is not fetched again.
        if (std::filesystem::exists(cache.GetImagePath(index))) continue;
        RoutineWithData download(*this, [this, index](std::shared_ptr<std::any> produce) {
            return downloadImage(index, std::move(produce));
        });
        co_await download.routine;
        // downloadImage stores false before anything else, so the result holds a bool on its early
        // exits too and the cast does not throw.
        if (!std::any_cast<bool>(*download.result)) co_await engine::NextFrame{};
    }
}

engine::Routine MoreAppsHandler::downloadImage(int index, std::shared_ptr<std::any> produce) {
    *produce = false;
    if (!_currentDesc || index < 0 || index >= _currentDesc->AppsCount) co_return;
    // A copy, not a reference: the list may be replaced during the fetch, and the old address is
    // needed afterwards to tell whether the entry is still the same.
    const std::string url = _currentDesc->Items[std::size_t(index)].IconUrl;
    if (variant_.rectangle) Log::Debug(url);
    auto response = std::make_shared<engine::HttpResponse>();
    co_await fetch(request(url, MoreAppsCache::kMaxIconBytes), response);
    if (!response->ok) {
        if (variant_.rectangle) Log::Error("MoreAppsPage: WWW error: " + response->error);
        co_return;
    }
    // The list may have changed while the icon was on its way: keep it only for the entry it was for.
    if (!_currentDesc || index >= _currentDesc->AppsCount ||
        _currentDesc->Items[std::size_t(index)].IconUrl != url)
        co_return;
    const std::vector<std::uint8_t> bytes(response->body.begin(), response->body.end());
    // Checked before writing, because an icon file that exists is taken as done and would not be
    // downloaded again.
    if (const engine::Result<> usable = IsUsableIcon(bytes); !usable) {
        Log::Error(std::string(variant_.pagePrefix) + ": the icon " + url +
                   " is not used: " + usable.error());
        co_return;
    }
    *produce = files().WriteIcon(index, bytes);
}

std::function<void()> MoreAppsHandler::getBtnAction(const std::string& id) {
    // The identifier comes from the network: StoreLink opens it only as a well-formed package name.
    engine::World* in = &world();
    // The action holds the world and a copy of the identifier, not the handler, so it does not
    // depend on the handler's lifetime; the world must outlive it.
    return [in, id] { StoreLink::Open(*in, GameConfig::Current().appDetailsLinkPrefix + id); };
}

void MoreAppsHandler::loadStaticItems() {
    auto* loader = GetComponent<MoreAppsItemLoader>();
    if (!loader) return;
    // The static list is optional: without a scroll controller nothing is added, but the loader is
    // still destroyed below.
    if (auto* list = GetComponent<MoreAppsScrollController>())
        for (const ItemElement& element : loader->androidApps())
            list->AddItem({element.AppIcon, element.AppName, "", getBtnAction(element.AppId)});
    // The loader is passed as a parameter because parameters are kept in the coroutine's frame,
    // whereas a capture would die with the temporary lambda at the first wait. It is tested after
    // the wait in case it is already gone.
    StartRoutine("destroyStaticItems", [](engine::Ref<MoreAppsItemLoader> doomed) -> engine::Routine {
        co_await engine::WaitSeconds{kStaticItemsLifetime};
        if (doomed) doomed->world().Destroy(doomed.get());
    }(loader));
}

std::optional<int> MoreAppsHandler::pickEntry() {
    const std::vector<AppItemRectangle>& items = _currentDesc->Items;
    // Guarantees that the redraw loop below can end, since at least one entry is not the game's
    // own. An empty list also satisfies all_of and returns here, before a range of 0 to -1 could
    // be built.
    if (std::all_of(items.begin(), items.end(),
                    [](const AppItemRectangle& item) { return item.Id == ownPackage(); })) {
        Log::Debug("Same Package name");
        return std::nullopt; // nothing else to show
    }
    std::uniform_int_distribution<int> pick(0, _currentDesc->AppsCount - 1);
    int index = pick(dice_);
    // Drawing again, rather than stepping to the neighbour, keeps the chances of the remaining
    // entries equal.
    while (items[std::size_t(index)].Id == ownPackage()) {
        Log::Debug("Same Package name");
        index = pick(dice_);
    }
    return index;
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace, MoreAppsScrollController* scrollViewController) {
    if (!_currentDesc || _currentDesc->AppsCount == 0) co_return;
    const std::optional<int> index = pickEntry();
    if (!index) co_return;
    // Held as a Ref so that it can be tested after the download, during which the list view may go
    // away.
    engine::Ref<MoreAppsScrollController> list(scrollViewController);
    const MoreAppsCache cache = files();
    if (!std::filesystem::exists(cache.GetImagePath(*index))) {
        if (variant_.rectangle) Log::Debug("Downloading");
        RoutineWithData download(*this, [this, i = *index](std::shared_ptr<std::any> produce) {
            return downloadImage(i, std::move(produce));
        });
        co_await download.routine;
        if (!std::any_cast<bool>(*download.result)) co_await engine::NextFrame{};
    }
    // The descriptor may have been replaced by a shorter one while the icon was loading, so the
    // index is checked again.
    if (!_currentDesc || *index >= _currentDesc->AppsCount) co_return;
    const AppItemRectangle& item = _currentDesc->Items[std::size_t(*index)];
    ItemContainer container{cache.GetSprite(*index), item.AppTitle, item.Id, getBtnAction(item.Id)};
    // Without its icon the entry is not shown and the panel keeps what it shows.
    if (!container.sprite || !list) co_return;
    list->ClearList();
    list->AddItem(container);
    // Reached only after an entry has been shown: the first such update not forced looks for a
    // newer descriptor if none was sought yet.
    if (!forceReplace && !*variant_.updatesChecked) checkForUpdates();
}

void MoreAppsHandler::StartUpdateUI(bool forceReplace, MoreAppsScrollController* scrollViewController) {
    // The counter gives each call its own routine name, such as updateUI#1 and updateUI#2.
    StartRoutine("updateUI#" + std::to_string(++routines_), updateUI(forceReplace, scrollViewController));
}

// Each variant passes the address of its own class's flag, so a check by one panel does not count
// as a check by the other.
MoreAppsHandlerRectangle::MoreAppsHandlerRectangle()
    : MoreAppsHandlerOf(
          {true, "MoreAppsPageRectangle", "MoreAppsPageRectangle: Json parse error",
           &MoreAppsHandlerRectangle::_updatesChecked,
           [](const std::filesystem::path& folder) -> MoreAppsCache { return UtilsRectangle(folder); }}) {}

MoreAppsHandlerNativeAds::MoreAppsHandlerNativeAds()
    : MoreAppsHandlerOf(
          {false, "MoreAppsPage", "MoreAppsPage: Json parse error",
           &MoreAppsHandlerNativeAds::_updatesChecked,
           [](const std::filesystem::path& folder) -> MoreAppsCache { return UtilsNativeAds(folder); }}) {}

namespace {
template <class T>
engine::Reflect<T> reflectHandler(const char* name) {
    // The members are inherited, so &T::logOn and the like are pointers to members of
    // MoreAppsHandler; the explicit field types and the casts turn them into pointers to members
    // of T.
    return std::move(engine::Reflect<T>(name)
                         .template Field<bool>("logOn", &T::logOn)
                         .template Field<std::string>("configFileUrl", &T::configFileUrl)
                         .Static("_updatesChecked", &T::_updatesChecked)
                         .Op("checkForUpdates", static_cast<void (T::*)()>(&T::checkForUpdates))
                         .Op("loadConfig", static_cast<void (T::*)()>(&T::loadConfig))
                         .Op("loadStaticItems", static_cast<void (T::*)()>(&T::loadStaticItems)));
}
const auto rectangle = reflectHandler<MoreAppsHandlerRectangle>("MoreAppsHandlerRectangle");
const auto native = reflectHandler<MoreAppsHandlerNativeAds>("MoreAppsHandlerNativeAds");
} // namespace
