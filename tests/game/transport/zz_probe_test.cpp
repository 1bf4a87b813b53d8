/*
 * Loads number 19, plays it for 30 frames and prints the name, mesh, parent and world bounds of
 * the active meshes found at three fixed points; it checks nothing itself.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/geometry/bounds.h"
#include "game/transport/PlayerVehicle.h"
#include "tests/game/transport/main_scene_fixture.h"
#include <cstdio>
TEST_F(MainSceneTest, ProbeWheels) {
    Load(19);
    StartPlaying();
    Frames(30);
    world.ForEachObject([&](engine::SceneObject& o) {
        auto* r = o.GetComponent<engine::MeshRenderer>();
        if (!r || !r->mesh || !o.activeInHierarchy()) return;
        auto b = engine::TransformBounds(r->mesh->bounds(), o.transform().localToWorld());
        for (float x : {-258.f, -252.f, -266.f}) {
          glm::vec3 p{x, 1.0f, 150.0f};
          // Height has half a unit of slack on both sides. The break prints an object once even if
          // it covers several points.
          if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y-0.5f && p.y <= b.max.y+0.5f && p.z >= b.min.z && p.z <= b.max.z) {
            std::printf("%s (%s) parent %s: %.1f %.1f %.1f .. %.1f %.1f %.1f\n", o.name().c_str(), r->mesh->name().c_str(), o.parent()? o.parent()->name().c_str():"-", b.min.x,b.min.y,b.min.z,b.max.x,b.max.y,b.max.z);
            break;
          }
        }
    });
}
