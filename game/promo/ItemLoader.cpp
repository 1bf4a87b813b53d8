#include "game/promo/ItemLoader.h"

#include "engine/core/registry.h"

namespace {
// The elements are set by the scene's builder; the console sees how many there are.
const auto rectangle = engine::Reflect<ItemLoaderRectangle>("ItemLoaderRectangle");
const auto native = engine::Reflect<ItemLoaderNativeAds>("ItemLoaderNativeAds");
} // namespace
