#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// The animated how-to-play panel: a truck backs up to the red point, hooks the trailer there and tows
// it to the green point, while the controls it explains pulse. It plays when the panel first shows and
// again from the start each time the panel is opened or replayed. Positions are local to the panel.
class HowTo_Play : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> trailer;
    engine::Ref<engine::RectTransform> truck;
    engine::Ref<engine::RectTransform> pickPoint;
    engine::Ref<engine::RectTransform> dropPoint;
    engine::Ref<engine::RectTransform> info;
    engine::Ref<engine::RectTransform> race;
    engine::Ref<engine::RectTransform> brake;
    engine::Ref<engine::RectTransform> steering;
    glm::vec3 trailerPickPoint{0.0f};
    glm::vec3 trailerDropPoint{0.0f};
    std::vector<engine::Ref<engine::RectTransform>> tyres; // 0 and 1 the truck's, 2 and 3 the trailer's
    engine::Ref<engine::Text> infoText;
    bool isFirstPart = true;
    bool isSecondPart = false;
    glm::vec3 defaultTruckPosition{0.0f};
    glm::vec3 defaultTrailerPosition{0.0f};

    static constexpr float kFirstPartSeconds = 4.0f;
    static constexpr float kSecondPartDelay = 4.1f;
    static constexpr float kSecondPartSeconds = 6.0f;
    static constexpr float kTyreDegreesPerSecond = 90.0f;

    void OnActivated() override;
    void OnStart() override { PlayTutorial(); }
    void OnUpdate() override;
    void OnDeactivated() override;

    void PlayTutorial();
    void RunSecondPart();
    void SetScale();
    void Reset();
    void GotIt();

  private:
    void stopAnimations();
    void turnTyres(std::size_t count, glm::vec3 axis, float degrees);

    bool played_ = false;
    glm::quat steeringRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
