#pragma once

#include <imgui.h>
#include <optional>
#include <string>

namespace engine {

// Pictures of drawn UI elements kept from frame to frame. An element drawn again as it was (the same
// shape, size and colour, or the same text) becomes one textured quad instead of its layers of
// rounded, anti-aliased triangles or its glyphs, which a software rasteriser pays for by the triangle.
class PictureCache {
  public:
    struct Place {
        ImTextureID texture;
        ImVec2 uv0, uv1;      // the picture's top-left and bottom-right corners in the texture
        ImDrawList* drawInto; // not null: the picture is new and is drawn here, moved by `offset`
        ImVec2 offset;        // from the picture's top-left corner on screen to its place in drawInto
    };
    virtual ~PictureCache() = default;
    // Where the picture named `key`, `size` whole pixels large, is kept; nothing when it cannot be.
    virtual std::optional<Place> Find(const std::string& key, ImVec2 size) = 0;
};

} // namespace engine
