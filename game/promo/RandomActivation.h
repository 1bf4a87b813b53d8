#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/promo/MoreAppsScrollController.h"

class MoreAppsHandler;

// Rotates a promotion panel: at once when it first runs, then every `waitTime` seconds of unscaled
// time, it asks its variant's handler to show another random app on the list view. It runs once per
// frame (headless too) and only while its object is active; the counter keeps its value meanwhile.
// The shown item stays until the new one is ready.
class RandomActivation : public engine::Component {
  public:
    float waitTime = 15.0f;
    float counter = 0.0f;
    bool isShowFirstTime = true;

    void OnUpdate() override;

  protected:
    virtual MoreAppsScrollController* listView() const = 0;
    virtual MoreAppsHandler* handler() const = 0;
    virtual void chooseNextWait() {}
};

// The rectangle panel's rotator keeps its interval.
class RandomActivationRectangle : public RandomActivation {
  public:
    engine::Ref<MoreAppsScrollControllerRectangle> masControllerRectangle;

  protected:
    MoreAppsScrollController* listView() const override { return masControllerRectangle.get(); }
    MoreAppsHandler* handler() const override;
};

// The native panel's rotator picks a new interval of 5 to 14 whole seconds after every rotation.
class RandomActivationNative : public RandomActivation {
  public:
    engine::Ref<MoreAppsScrollControllerNativeAds> masControllerNative;

  protected:
    MoreAppsScrollController* listView() const override { return masControllerNative.get(); }
    MoreAppsHandler* handler() const override;
    void chooseNextWait() override;
};
