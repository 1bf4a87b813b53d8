#pragma once

#include "engine/core/text_codec.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture for UI images. A sprite without pixels is one of the drawing code's built-in shapes,
// drawn by name ("panel", "button", "lock", "coin", "circle", ...); one with pixels is an RGBA image
// (a downloaded icon). Sprites never change once made, so the drawing code may cache by address.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom; empty for a named one
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;

    bool hasPixels() const { return !rgba.empty(); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A built-in sprite by name; the same name gives the same sprite.
SpritePtr NamedSprite(const std::string& name);
// An image sprite; null (with an error logged) when the pixel count does not match the size.
SpritePtr ImageSprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                      glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

// Sprites in fields read and write as their name, "none" for no sprite.
template <>
struct TextCodec<SpritePtr> {
    static std::string Format(const SpritePtr& v) { return v ? v->name : "none"; }
    static Result<> Parse(std::string_view text, SpritePtr& out, const TextContext&) {
        if (text.empty()) return Fail("a sprite needs a name (or none)");
        out = text == "none" ? nullptr : NamedSprite(std::string(text));
        return {};
    }
};

} // namespace engine
