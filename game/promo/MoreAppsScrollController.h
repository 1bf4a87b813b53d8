#pragma once

#include "engine/core/component.h"
#include "game/promo/MoreAppsDescriptor.h"

#include <string>

// A promotion panel's list view: makes item views from a template, stretched over itself.
class MoreAppsScrollController : public engine::Component {
  public:
    std::string _itemTemplate; // the registered template path of one item
    int _itemCount = 0;

    int ItemCount() const { return _itemCount; }
    void AddItem(const ItemContainer& container);
    void ClearList();

  protected:
    // The variant's debug line for an item it adds, or for the game's own one it refuses.
    virtual void announce(const ItemContainer& container, bool ownPackage) const = 0;
    // Puts the container's picture, title and action on a new item; false when it has no item view.
    virtual bool show(engine::SceneObject& item, const ItemContainer& container) const = 0;
};

class MoreAppsScrollControllerRectangle : public MoreAppsScrollController {
  protected:
    void announce(const ItemContainer& container, bool ownPackage) const override;
    bool show(engine::SceneObject& item, const ItemContainer& container) const override;
};

class MoreAppsScrollControllerNativeAds : public MoreAppsScrollController {
  protected:
    void announce(const ItemContainer& container, bool ownPackage) const override;
    bool show(engine::SceneObject& item, const ItemContainer& container) const override;
};
