/*
 * Adds up unscaled frame time and, on the first update or once the wait is over, asks the
 * variant's handler to show an app on its list view. The variants supply the handler, the list
 * view and the next wait.
 */
#include "game/promo/RandomActivation.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/promo/MoreAppsHandler.h"

#include <random>

void RandomActivation::OnUpdate() {
    counter += world().time().unscaledDeltaTime;
    if (!(counter > waitTime || isShowFirstTime)) return;
    isShowFirstTime = false;
    // The timer restarts before the network test, so an offline turn is used up and the next try
    // comes after a full wait, not on the next frame.
    counter = 0.0f;
    chooseNextWait();
    if (!engine::PlatformOf(world()).isNetworkReachable()) return;
    // Without a handler instance the turn passes with nothing shown.
    if (MoreAppsHandler* shower = handler()) shower->StartUpdateUI(true, listView());
}

MoreAppsHandler* RandomActivationRectangle::handler() const { return MoreAppsHandlerRectangle::Instance; }

MoreAppsHandler* RandomActivationNative::handler() const { return MoreAppsHandlerNativeAds::Instance; }

void RandomActivationNative::chooseNextWait() {
    // One generator, seeded once, serves the native rotators together. Both bounds are inclusive,
    // so 5 and 14 can come up.
    static std::mt19937 dice{std::random_device{}()};
    waitTime = float(std::uniform_int_distribution<int>(5, 14)(dice));
}

namespace {
template <class T>
engine::Reflect<T> reflectRotator(const char* name) {
    return std::move(engine::Reflect<T>(name)
                         .template Field<float>("waitTime", &T::waitTime)
                         .template Field<float>("counter", &T::counter)
                         .template Field<bool>("isShowFirstTime", &T::isShowFirstTime));
}
const auto rectangle =
    reflectRotator<RandomActivationRectangle>("RandomActivationRectangle")
        .Field("masControllerRectangle", &RandomActivationRectangle::masControllerRectangle);
const auto native = reflectRotator<RandomActivationNative>("RandomActivationNative")
                        .Field("masControllerNative", &RandomActivationNative::masControllerNative);
} // namespace
