// The two promotion panels of the menu: the rectangle panel on the main screen and the native-style
// panel in the exit dialog, each fed by its handler's descriptor and rotated by its rotator.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/ItemLoader.h"
#include "game/promo/ItemView.h"
#include "game/promo/MoreAppsHandler.h"
#include "game/promo/MoreAppsScrollController.h"
#include "game/promo/PromoConfig.h"
#include "game/promo/RandomActivation.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"

#include <cmath>

namespace menu_screens {

using namespace ui_kit;

namespace {

// Each key is used twice: to register the item's template and to name it to the scroll controller.
// Sharing the constant keeps the two in step.
constexpr const char* kRectangleItem = "promo/ItemRectangle";
constexpr const char* kNativeItem = "promo/ItemNativeAds";

// A picture of a promoted app shipped with the game: a rounded square in two colours with a ring.
engine::SpritePtr staticIcon(const std::string& name, glm::vec3 top, glm::vec3 bottom) {
    constexpr int side = 96;
    std::vector<std::uint8_t> rgba;
    // Four bytes for each pixel, 36864 in all, reserved so that the inserts below never
    // reallocate.
    rgba.reserve(side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Maps pixel centres to the range -1 to 1. The half pixel keeps the picture symmetric:
            // column 0 gives about -0.99 and column 95 about 0.99.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(side) * 2.0f - 1.0f;
            // Only the part beyond 0.7 on each axis counts, which rounds the corners with a radius
            // of 0.3. The point (0.9, 0.9) leaves (0.2, 0.2), length 0.28, and is inside; (0.95,
            // 0.95) gives 0.35 and becomes transparent.
            const glm::vec2 corner = glm::max(glm::abs(p) - 0.7f, 0.0f);
            const bool inside = glm::length(corner) < 0.3f;
            // Distance from a circle of radius 0.5; the limit of 0.12 below makes a band from 0.38
            // to 0.62.
            const float ring = std::abs(glm::length(p) - 0.5f);
            // Dividing by side - 1 lets the last row reach the bottom colour exactly.
            glm::vec3 c = glm::mix(top, bottom, float(y) / float(side - 1));
            if (ring < 0.12f) c = glm::mix(c, glm::vec3(1.0f), 0.85f);
            // Clamped first, because converting a value outside 0 to 255 to a byte would not give
            // a usable colour.
            const glm::u8vec3 u(glm::clamp(c, 0.0f, 1.0f) * 255.0f);
            rgba.insert(rgba.end(), {u.r, u.g, u.b, std::uint8_t(inside ? 255 : 0)});
        }
    return engine::ImageSprite(name, side, side, std::move(rgba), glm::vec2(0.5f), 40.0f);
}

std::vector<ItemElement> staticItems(int first) {
    static const struct {
        const char* name;
        const char* package;
        glm::vec3 top, bottom;
    } apps[] = {
        {"Harbour Crane", "com.towlinegames.harbourcrane", {0.25f, 0.55f, 0.90f}, {0.10f, 0.25f, 0.55f}},
        {"Rally Ridge", "com.towlinegames.rallyridge", {1.0f, 0.72f, 0.16f}, {0.85f, 0.35f, 0.10f}}};
    // Selects one app, so the returned list has a single entry. The panels pass 0 and 1 and so
    // start with different apps. The argument must not be negative, as the remainder would then
    // index before the array.
    const auto& app = apps[first % 2];
    return {{staticIcon(std::string(app.name) + " icon", app.top, app.bottom), app.name, app.package}};
}

engine::Text* appTitle(engine::SceneObject* label) {
    KeepVerbatim(label); // an app's own name, shown as it is in every language
    auto* text = label->GetComponent<engine::Text>();
    text->richText = false; // it comes from the network: no tags
    return text;
}

// The rectangle panel's item: the icon above its title and a GET button.
engine::SceneObject* rectangleItem(engine::World& world) {
    // The item is created without a parent and stretched, so it takes the size of whatever it is
    // later placed in.
    engine::SceneObject* item = world.CreateObject("ItemRectangle");
    item->AddComponent<engine::RectTransform>()->Stretch();
    // The view keeps pointers to components on the item's own children, so replacing a child means
    // setting its pointer again.
    auto* view = item->AddComponent<ItemViewRectangle>();
    view->icon = Picture(item, "Icon", At({0.5f, 1.0f}, {0, -62}, {104, 104}), glm::vec4(1.0f), nullptr)
                     ->GetComponent<engine::Image>();
    view->appName =
        appTitle(Label(item, "AppName", At({0.5f, 0.0f}, {0, 84}, {200, 34}), "", 22, colour::ink));
    engine::SceneObject* get =
        Button(item, "GetButton", At({0.5f, 0.0f}, {0, 36}, {150, 50}), "GET", colour::go, 24);
    view->btn = get->GetComponent<engine::Button>();
    return item;
}

// The native-style panel's item: icon on the left, title with an AD badge, INSTALL on the right.
engine::SceneObject* nativeItem(engine::World& world) {
    engine::SceneObject* item = world.CreateObject("ItemNativeAds");
    item->AddComponent<engine::RectTransform>()->Stretch();
    // Comes before the other children so that it lies behind them.
    Panel(item, "Card", Fill(), colour::panelLight);
    auto* view = item->AddComponent<ItemViewNativeAds>();
    view->icon = Picture(item, "Icon", At({0.0f, 0.5f}, {80, 0}, {116, 116}), glm::vec4(1.0f), nullptr)
                     ->GetComponent<engine::Image>();
    engine::SceneObject* badge =
        Panel(item, "AdBadge", At({0.0f, 1.0f}, {176, -30}, {56, 30}), colour::money);
    Label(badge, "Text", Fill(), "AD", 18, colour::ink);
    view->appName = appTitle(Label(item, "AppName", At({0.0f, 0.5f}, {290, -10}, {250, 60}), "", 28,
                                   colour::ink, engine::TextAnchor::MiddleLeft));
    engine::SceneObject* install =
        Button(item, "InstallButton", At({1.0f, 0.5f}, {-100, 0}, {170, 70}), "INSTALL", colour::go, 24);
    view->btnNativeAds = install->GetComponent<engine::Button>();
    return item;
}

// The flag exists so that its initialiser runs: the templates are registered during static
// initialisation, before either builder below can name them.
const bool templates = [] {
    engine::TemplateCatalog::Register(kRectangleItem, rectangleItem);
    engine::TemplateCatalog::Register(kNativeItem, nativeItem);
    return true;
}();

// A template because the two handlers are separate types; all it needs is that both have these two
// fields. The settings are read once, while the menu is being built.
template <class Handler>
void configure(Handler* handler) {
    handler->configFileUrl = PromoConfig::Current().descriptorUrl;
    handler->logOn = PromoConfig::Current().logOn;
}

} // namespace

// Attached to scene.mainButtons, which must already exist, so the panel appears and disappears
// with the main screen.
void BuildMoreAppsRectangle(MenuScene& scene) {
    engine::SceneObject* frame = Panel(scene.mainButtons, "MoreAppsRectangle",
                                       At({1.0f, 0.0f}, {-130, 190}, {220, 290}), colour::panelLight);
    Label(frame, "Caption", At({0.5f, 1.0f}, {0, -22}, {200, 30}), "MORE GAMES", 20, colour::locked);
    // Centred 128 above the bottom and 250 high, the list ends at 253 of the frame's 290, which
    // leaves the top 37 for the caption.
    engine::SceneObject* list = Group(frame, "MoreAppsList", At({0.5f, 0.0f}, {0, 128}, {210, 250}));
    list->AddComponent<MoreAppsScrollControllerRectangle>()->_itemTemplate = kRectangleItem;
    list->AddComponent<ItemLoaderRectangle>()->AndroidApps = staticItems(0);
    configure(list->AddComponent<MoreAppsHandlerRectangle>());
    // The controller is looked up on the same object, so it has to be added before this line or
    // the pointer would be null.
    list->AddComponent<RandomActivationRectangle>()->masControllerRectangle =
        list->GetComponent<MoreAppsScrollControllerRectangle>();
}

// Follows the same steps as the rectangle panel with the native types. It takes the dialog's panel
// directly, since nothing else from the scene is needed.
void BuildMoreAppsNative(engine::SceneObject* dialogPanel) {
    engine::SceneObject* list = Group(dialogPanel, "MoreAppsNative", Centre({0, 10}, {640, 150}));
    list->AddComponent<MoreAppsScrollControllerNativeAds>()->_itemTemplate = kNativeItem;
    list->AddComponent<ItemLoaderNativeAds>()->AndroidAppsNativeAds = staticItems(1);
    configure(list->AddComponent<MoreAppsHandlerNativeAds>());
    list->AddComponent<RandomActivationNative>()->masControllerNative =
        list->GetComponent<MoreAppsScrollControllerNativeAds>();
}

} // namespace menu_screens
