/*
 * Fills a promotion panel with items made from a template and empties it again. AddItem asks the
 * variant to announce the app, refuses the game's own package, creates the item, has the variant's
 * show put the container's data on it, and lays it out. The two variants differ in the item view
 * type they look for and in when they write a debug line. Both are registered for reflection while
 * the program's statics are initialised.
 */
#include "game/promo/MoreAppsScrollController.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/ItemView.h"
#include "game/promo/MoreAppsHandler.h"

namespace {

// The member pointer lets one body serve both view types, whose button fields have different
// names. False means the view component itself is missing; an unset button, title or icon is
// skipped and the item still counts as shown.
template <class View>
bool showOn(engine::SceneObject& item, const ItemContainer& container,
            engine::Ref<engine::Button> View::*button) {
    View* view = item.GetComponent<View>();
    if (!view) return false;
    if (engine::Button* pressed = (view->*button).get(); pressed && container.btnAction)
        pressed->AddListener(container.btnAction);
    if (view->appName) view->appName->text = container.appName;
    if (view->icon) view->icon->sprite = container.sprite;
    return true;
}

} // namespace

void MoreAppsScrollController::AddItem(const ItemContainer& container) {
    // Compared before anything is created, and announced before the refusal, because the native
    // variant logs just when the package is the game's own.
    const bool own = container.appID == MoreAppsHandler::ownPackage();
    announce(container, own);
    if (own) return;
    engine::SceneObject* item = world().Instantiate(_itemTemplate, {}, {}, &sceneObject());
    if (!item) {
        engine::Log::Error(name() + ": no item template \"" + _itemTemplate + "\"");
        return;
    }
    // A missing view is logged, but the item is still laid out and counted.
    if (!show(*item, container)) engine::Log::Error(name() + ": the item template has no item view");
    // Stretched over the list view: the item is exactly the panel's size.
    if (auto* rect = item->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {1.0f, 0.5f};
        // The anchors already span the panel from corner to corner, so the size here is a
        // difference from the panel's own and zero means equal.
        rect->sizeDelta = {0.0f, 0.0f};
        rect->setAnchoredPosition({0.0f, 0.0f});
    }
    item->transform().setLocalScale(glm::vec3(1.0f));
    ++_itemCount;
}

void MoreAppsScrollController::ClearList() {
    _itemCount = 0;
    // Goes through the children of this object, not a list of added items, so a child placed here
    // by other means is destroyed too.
    for (const auto& child : sceneObject().children())
        world().Destroy(child.get());
}

void MoreAppsScrollControllerRectangle::announce(const ItemContainer& container, bool ownPackage) const {
    if (!ownPackage) engine::Log::Debug(container.appID);
}

bool MoreAppsScrollControllerRectangle::show(engine::SceneObject& item,
                                             const ItemContainer& container) const {
    return showOn<ItemViewRectangle>(item, container, &ItemViewRectangle::btn);
}

void MoreAppsScrollControllerNativeAds::announce(const ItemContainer&, bool ownPackage) const {
    if (ownPackage) engine::Log::Debug("SamePackageName");
}

bool MoreAppsScrollControllerNativeAds::show(engine::SceneObject& item,
                                             const ItemContainer& container) const {
    return showOn<ItemViewNativeAds>(item, container, &ItemViewNativeAds::btnNativeAds);
}

namespace {
// &T::ClearList names an inherited method, so its type belongs to the base class; the cast makes
// it a member pointer of T.
template <class T>
void reflectListView(const char* name) {
    engine::Reflect<T>(name)
        .template Field<std::string>("_itemTemplate", &T::_itemTemplate)
        .template Field<int>("_itemCount", &T::_itemCount)
        .Op("ClearList", static_cast<void (T::*)()>(&T::ClearList));
}
// The bool exists so that its initialiser runs the two registrations at start-up.
const bool registered = [] {
    reflectListView<MoreAppsScrollControllerRectangle>("MoreAppsScrollControllerRectangle");
    reflectListView<MoreAppsScrollControllerNativeAds>("MoreAppsScrollControllerNativeAds");
    return true;
}();
} // namespace
