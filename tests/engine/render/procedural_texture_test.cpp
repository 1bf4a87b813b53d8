#include "engine/render/procedural_texture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine {
namespace {

int channelGap(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return worst;
}

// A scrolling texture shows its seam unless its last column and row lead smoothly into its first.
TEST(ProceduralTexture, SmoothTexturesWrapWithoutASeam) {
    for (TextureKind kind : {TextureKind::clouds, TextureKind::none}) {
        const TextureImage t = MakeTexture(kind, 64);
        int seam = 0, inside = 0;
        for (int i = 0; i < 64; ++i) {
            seam = std::max({seam, channelGap(t.at(63, i), t.at(0, i)), channelGap(t.at(i, 63), t.at(i, 0))});
            inside = std::max(
                {inside, channelGap(t.at(31, i), t.at(32, i)), channelGap(t.at(i, 31), t.at(i, 32))});
        }
        EXPECT_LE(seam, inside + 8) << "kind " << int(kind);
    }
}

TEST(ProceduralTexture, StripesAndDashesRepeatWithinATile) {
    const TextureImage stripes = MakeTexture(TextureKind::stripes, 64);
    // Diagonal stripes, two per tile: moving half a tile along u gives the same pixel.
    for (int y = 0; y < 64; y += 5)
        for (int x = 0; x < 32; x += 3)
            EXPECT_EQ(stripes.at(x, y), stripes.at(x + 32, y));
    const TextureImage dashes = MakeTexture(TextureKind::dashes, 64);
    EXPECT_EQ(dashes.at(10, 5) >> 24, 255u) << "a dash";
    EXPECT_EQ(dashes.at(50, 5) >> 24, 0u) << "a gap";
}

} // namespace
} // namespace engine
