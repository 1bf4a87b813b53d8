#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Collider;
class SceneObject;
} // namespace engine

// The truck's coupling trigger at its hitch. Backing the truck up until the trailer's coupling point
// (tagged "TrailerConnector") enters it couples the trailer: it becomes a jointed tow, the drop-off
// bay is shown and the guidance switches to the delivery route. DetachTrailer undoes the coupling.
class Trailer_Connector : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> trailer; // the trailer coupled last
    engine::Ref<engine::AudioSource> audioSource;

    void OnActivated() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void DetachTrailer();

  private:
    void couple(engine::SceneObject& couplingPoint);
};
