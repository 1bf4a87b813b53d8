// The two promotion panels as the menu scene builds them: static items at first, store links on press.
#include "engine/platform/platform.h"
#include "game/promo/MoreAppsHandler.h"
#include "game/promo/MoreAppsScrollController.h"
#include "tests/game/menus/menu_world.h"

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct MenuPromoPanels : ::testing::Test, MenuWorld {
    fs::path data = fs::temp_directory_path() / ("towline-menu-promo-" + std::to_string(getpid()));
    // The empty folder is set before any scene is loaded, so the handlers find no copy or icons
    // from elsewhere.
    MenuPromoPanels() {
        fs::create_directories(data);
        engine::PlatformOf(world).SetPersistentDataPath(data);
    }
    ~MenuPromoPanels() override { fs::remove_all(data); }

    // Reads the title of the list's last child. A missing or empty list gives "(nothing)", so a
    // comparison fails with a readable text instead of following a null pointer.
    std::string shownTitle(const std::string& list) {
        engine::SceneObject* panel = Find(list);
        if (!panel || panel->childCount() == 0) return "(nothing)";
        return panel->child(panel->childCount() - 1)
            ->FindChild("AppName")
            ->GetComponent<engine::Text>()
            ->text;
    }
};

TEST_F(MenuPromoPanels, WithoutAServerBothPanelsShowTheirStaticAppAndOpenItsStorePage) {
    Load("garage_scene");
    Seconds(1);
    EXPECT_TRUE(MoreAppsHandlerRectangle::Instance);
    EXPECT_EQ(shownTitle("MoreAppsList"), "Harbour Crane");
    // Asserted because back() needs at least one opened link, and after a press that did nothing
    // it could show an older one.
    ASSERT_TRUE(Press("GetButton"));
    EXPECT_EQ(engine::PlatformOf(world).openedLinks().back(),
              "market://details?id=com.towlinegames.harbourcrane");

    // The first panel is left before the native one is examined.
    ASSERT_TRUE(Press("ExitButton"));
    Seconds(1);
    EXPECT_TRUE(MoreAppsHandlerNativeAds::Instance);
    EXPECT_EQ(shownTitle("MoreAppsNative"), "Rally Ridge");
    ASSERT_TRUE(Press("InstallButton"));
    EXPECT_EQ(engine::PlatformOf(world).openedLinks().back(),
              "market://details?id=com.towlinegames.rallyridge");
    Seconds(20); // rotations find no descriptor: the static app stays
    EXPECT_EQ(shownTitle("MoreAppsNative"), "Rally Ridge");
    // "MoreAppsPage" is also the start of "MoreAppsPageRectangle", so this one search covers error
    // lines with either prefix.
    EXPECT_FALSE(log.contains(engine::LogLevel::error, "MoreAppsPage"));
}

} // namespace
