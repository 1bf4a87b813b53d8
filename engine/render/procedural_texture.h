#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The textures the game's look is made of, all computed rather than loaded. Each tiles seamlessly
// across u and v, so scrolling a material's texture offset moves it without a seam.
enum class TextureKind {
    none,    // plain white
    stripes, // diagonal hazard stripes (bay markings)
    dashes,  // dashes along u (lane lines, a marching outline)
    checker, // a soft checkerboard (test floors, start lines)
    clouds,  // soft white clouds on transparent (a scrolling sky dome)
    stars,   // scattered stars on transparent (the night sky)
    grid,    // thin lines on white (parking lots)
};

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from v = 0 upwards

    std::uint32_t at(int x, int y) const; // 0xAABBGGRR
};

// The image for `kind` at `size` x `size` pixels (a power of two).
TextureImage MakeTexture(TextureKind kind, int size = 128);

} // namespace engine
