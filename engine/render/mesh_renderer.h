#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
  public:
    MeshPtr mesh;
    MaterialPtr sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own material: the shared one is copied on first use, so changing it (a
    // selection colour) changes this object only.
    Material& material();
    void Set(MeshPtr newMesh, MaterialPtr newMaterial);

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    bool ownsMaterial_ = false;
};

} // namespace engine
