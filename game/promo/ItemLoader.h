#pragma once

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

#include <string>
#include <vector>

// One app of a static item list, set in the scene.
struct ItemElement {
    engine::SpritePtr AppIcon;
    std::string AppName;
    std::string AppId; // store package identifier
};
using ItemElementNativeAds = ItemElement;

// A panel's static items, shown until the first descriptor item replaces them. Only the Android list
// is read; the other platform's is kept for the scene's sake.
class MoreAppsItemLoader : public engine::Component {
  public:
    virtual const std::vector<ItemElement>& androidApps() const = 0;
};

class ItemLoaderRectangle : public MoreAppsItemLoader {
  public:
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;
    const std::vector<ItemElement>& androidApps() const override { return AndroidApps; }
};

class ItemLoaderNativeAds : public MoreAppsItemLoader {
  public:
    std::vector<ItemElementNativeAds> AndroidAppsNativeAds;
    std::vector<ItemElementNativeAds> IosAppsNativeAds;
    const std::vector<ItemElement>& androidApps() const override { return AndroidAppsNativeAds; }
};
