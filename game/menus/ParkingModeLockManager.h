#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// When the remote switch CloudInitialize.ModeUnlock is on, keeps both parking sets closed until every
// transport mission is open. Each set's object carries its button; its first child is the lock icon.
class ParkingModeLockManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> cityParking;
    engine::Ref<engine::SceneObject> classicParking;

    void OnStart() override;

  private:
    static void setOpen(engine::SceneObject* set, bool open);
};
