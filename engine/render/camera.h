#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"
#include "engine/render/render_texture.h"

#include <glm/glm.hpp>

namespace engine {

class World;

// What a camera fills its picture with before drawing.
enum class CameraClear {
    skybox,     // the scene's sky material (the solid colour when the scene has none)
    solidColor, // backgroundColor
    depthOnly,  // keeps what earlier cameras drew (an overlay camera)
};

template <>
struct EnumNames<CameraClear> {
    static constexpr EnumName kValues[] = {{"skybox", 0}, {"solidColor", 1}, {"depthOnly", 2}};
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

// A viewpoint that draws the scene. Every live camera draws, in order of `depth`; switching cameras
// is activating one camera's object and deactivating the other's. The camera looks along its
// object's +Z with +Y up.
//
// Screen points are in pixels of the camera's target with the origin at the lower-left corner and
// y up (the UI canvas's convention); z is the distance in front of the camera along its view axis.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height, in world units
    CameraClear clearFlags = CameraClear::skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    glm::vec4 viewportRect{0, 0, 1, 1}; // x, y, width, height as fractions of the target
    RenderTexturePtr targetTexture;     // null: the screen
    // A camera that draws into a texture redraws it once every this many frames, the picture staying
    // as drawn in between (a mini-map need not follow every frame); 1: every frame. The screen's
    // cameras draw every frame.
    int renderInterval = 1;

    // The camera the game means by "the main camera": the first live camera tagged "MainCamera", or
    // else the live screen camera drawn last (the one the player sees). Null when none is live.
    static Camera* main(World& world);

    glm::vec2 targetSize() const; // the screen's or the texture's size, in pixels
    glm::vec4 pixelRect() const;  // x, y, width, height in pixels of the target
    float aspect() const;
    glm::mat4 viewMatrix() const; // world to the camera's space (+Z ahead)
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const; // x, y in 0..1 of the viewport
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const; // z is the distance ahead
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
