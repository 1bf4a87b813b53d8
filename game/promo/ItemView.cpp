/*
 * Registers both item view types by name during static initialisation, giving the reflection
 * registry access to their icon, text and button references; the two differ only in the button's
 * field name.
 */
#include "game/promo/ItemView.h"

#include "engine/core/registry.h"

namespace {
const auto rectangle = engine::Reflect<ItemViewRectangle>("ItemViewRectangle")
                           .Field("icon", &ItemViewRectangle::icon)
                           .Field("appName", &ItemViewRectangle::appName)
                           .Field("btn", &ItemViewRectangle::btn);
const auto native = engine::Reflect<ItemViewNativeAds>("ItemViewNativeAds")
                        .Field("icon", &ItemViewNativeAds::icon)
                        .Field("appName", &ItemViewNativeAds::appName)
                        .Field("btnNativeAds", &ItemViewNativeAds::btnNativeAds);
} // namespace
