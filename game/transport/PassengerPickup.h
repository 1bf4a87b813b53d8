#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

class Passanger_;

// Guests waiting at a limousine drop-off: once a limousine stands parked nearby, they walk to its
// door and get in.
class PassengerPickup : public engine::Component {
  public:
    std::vector<engine::Ref<Passanger_>> passengers;
    float radius = 16.0f;                      // metres around this object a limousine is looked for
    std::string limousine = "ParkedLimousine"; // how the parked look-alikes' names begin
    float boardingSeconds = 0.8f;              // at the door before getting in

    void OnUpdate() override;

  private:
    engine::SceneObject* parkedLimousine() const;
    void walkTo(engine::SceneObject& car);

    float sinceLook_ = 0.0f;
    bool called_ = false;
    std::vector<float> atDoor_;
};
