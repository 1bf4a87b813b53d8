#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The parts of one promoted item on the rectangle panel's item template.
class ItemViewRectangle : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> appName;
    engine::Ref<engine::Button> btn;
};

// The same on the native-style panel's item template.
class ItemViewNativeAds : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> appName;
    engine::Ref<engine::Button> btnNativeAds;
};
