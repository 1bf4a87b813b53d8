/*
 * Gives a renderer its mesh and material, making a private copy of the material on first request,
 * and lists the renderer in the world's render scene while it is active.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/registry.h"
#include "engine/render/render_scene.h"

namespace engine {

Material& MeshRenderer::material() {
    // A null material also lands here, even after an earlier copy, and is replaced by a lit one.
    if (!ownsMaterial_ || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : LitMaterial();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::Set(MeshPtr newMesh, MaterialPtr newMaterial) {
    mesh = std::move(newMesh);
    sharedMaterial = std::move(newMaterial);
    // The new material may be in use elsewhere, so the next material() call has to copy again.
    ownsMaterial_ = false;
}

void MeshRenderer::OnActivated() { RenderSceneOf(world()).Add(*this); }
void MeshRenderer::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
const auto registered = Reflect<MeshRenderer>("MeshRenderer")
                            .Field("castShadows", &MeshRenderer::castShadows)
                            .Field("receiveShadows", &MeshRenderer::receiveShadows);
} // namespace

} // namespace engine
