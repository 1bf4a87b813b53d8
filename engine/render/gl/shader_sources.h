#pragma once

namespace engine::gl::shaders {

// GLSL bodies (without the version line, see ShaderHeader). Attribute locations are fixed so that a
// mesh's vertex array works with every program.
//   0 position, 1 normal, 2 colour, 3 uv; 4-7 instance model matrix, 8 instance colour,
//   9 instance uv transform, 10 instance emission (w: receives shadows).
// The surface bodies are compiled per feature set with #defines in front (see surface_programs.h).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;

} // namespace engine::gl::shaders
