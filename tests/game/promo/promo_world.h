#pragma once

// A world with one promotion panel (handler, list view, static items) on a scene object, the data
// folder in a fresh temporary folder, and an HTTPS test server whose key the handlers pin.
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/render/png_file.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/ForceAcceptAll.h"
#include "game/promo/ItemLoader.h"
#include "game/promo/ItemView.h"
#include "game/promo/MoreAppsHandler.h"
#include "game/promo/MoreAppsScrollController.h"
#include "game/promo/RandomActivation.h"
#include "game/state/GameConfig.h"
#include "tests/support/game_frame.h"
#include "tests/support/tls_test_server.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace promo_test {

namespace fs = std::filesystem;
using test_support::TestServerKey;
using test_support::TlsTestServer;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A small PNG of one colour, as a server would send it.
inline std::string PngBytes(std::uint8_t red, int width = 8, int height = 8) {
    engine::RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {red, 80, 40, 255});
    const fs::path file = fs::temp_directory_path() / ("towline-icon-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(engine::WritePng(file, image));
    std::string bytes = ReadText(file);
    fs::remove(file);
    return bytes;
}

// Item templates of the tests: an image with an item view on it, and the view's parts as children.
template <class View, class Button = engine::Ref<engine::Button> View::*>
engine::SceneObject* MakeItem(engine::World& world, const char* name, Button button) {
    engine::SceneObject* item = world.CreateObject(name);
    item->AddComponent<engine::RectTransform>();
    auto* view = item->AddComponent<View>();
    view->icon = world.CreateObject("Icon", item)->AddComponent<engine::Image>();
    view->appName = world.CreateObject("Title", item)->AddComponent<engine::Text>();
    view->*button = item->AddComponent<engine::Button>();
    return item;
}

inline const bool templatesRegistered = [] {
    engine::TemplateCatalog::Register("tests/PromoItemRectangle", [](engine::World& w) {
        return MakeItem<ItemViewRectangle>(w, "PromoItemRectangle", &ItemViewRectangle::btn);
    });
    engine::TemplateCatalog::Register("tests/PromoItemNative", [](engine::World& w) {
        return MakeItem<ItemViewNativeAds>(w, "PromoItemNative", &ItemViewNativeAds::btnNativeAds);
    });
    return true;
}();

struct App {
    std::string title, id, icon; // icon: the server path of its picture
};

struct PromoWorld {
    fs::path data =
        fs::temp_directory_path() / ("towline-promo-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::World world;
    TlsTestServer server;
    engine::LogCapture log;

    PromoWorld() {
        fs::remove_all(data);
        fs::create_directories(data);
        engine::PlatformOf(world).SetPersistentDataPath(data);
        ForceAcceptAll::PUB_KEY = TestServerKey::Primary().pin;
        ForceAcceptAll::BACKUP_PUB_KEY = "";
        MoreAppsHandlerRectangle::_updatesChecked = false;
        MoreAppsHandlerNativeAds::_updatesChecked = false;
    }
    ~PromoWorld() { fs::remove_all(data); }

    // A descriptor text listing `apps`, each icon on this server.
    std::string Descriptor(int version, const std::vector<App>& apps) const {
        std::string list;
        for (const App& app : apps)
            list += std::string(list.empty() ? "" : ",") + R"({"AppTitle": ")" + app.title +
                    R"(", "IconUrl": ")" + server.Url(app.icon) + R"(", "Id": ")" + app.id + R"("})";
        return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-Android": [)" + list +
               R"(], "AppsList-iOS": []})";
    }
    // Serves a descriptor at /more-apps.json and a distinct icon for each app.
    std::string Serve(int version, const std::vector<App>& apps) {
        const std::string text = Descriptor(version, apps);
        server.Route("/more-apps.json", text);
        std::uint8_t shade = 20;
        for (const App& app : apps)
            server.Route(app.icon, PngBytes(shade += 30));
        return text;
    }

    template <class Handler, class List>
    Handler& Panel(const char* templatePath, bool active = true) {
        engine::SceneObject* panel = world.CreateObject("PromoPanel");
        panel->SetActive(active);
        engine::World::BuildScope scope(world);
        panel->AddComponent<engine::RectTransform>()->SetSize({400, 120});
        panel->AddComponent<List>()->_itemTemplate = templatePath;
        auto* handler = panel->AddComponent<Handler>();
        handler->configFileUrl = server.Url("/more-apps.json");
        return *handler;
    }
    MoreAppsHandlerRectangle& Rectangle(bool active = true) {
        return Panel<MoreAppsHandlerRectangle, MoreAppsScrollControllerRectangle>("tests/PromoItemRectangle",
                                                                                  active);
    }
    MoreAppsHandlerNativeAds& Native(bool active = true) {
        return Panel<MoreAppsHandlerNativeAds, MoreAppsScrollControllerNativeAds>("tests/PromoItemNative",
                                                                                  active);
    }

    void Frame() { world.Frame(kFrame); }
    // Runs frames (with real pauses, for the network) until `done` holds, at most 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Runs frames until no request is in flight and no handler routine is waiting on one.
    void Settle() {
        engine::HttpClient& http = engine::HttpClientOf(world);
        int quiet = 0;
        RunUntil([&] { return (quiet = http.inFlight() == 0 ? quiet + 1 : 0) > 5; });
    }

    fs::path File(const std::string& name) const { return data / name; }
    bool Exists(const std::string& name) const { return fs::exists(data / name); }
};

} // namespace promo_test
