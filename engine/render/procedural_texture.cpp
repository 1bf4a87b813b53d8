/*
 * Computes images pixel by pixel. MakeTexture walks the grid, texel turns each position into a
 * float colour for the chosen kind, and byte rounds each channel to 8 bits. The clouds and stars
 * draw on an integer hash with fixed seeds, so the same kind and size give the same image every
 * time.
 */
#include "engine/render/procedural_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Unsigned overflow wraps by definition, which the multiplications rely on. The shifts fold high
// bits into the low ones, the part unitHash keeps.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float unitHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return float(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice that wraps every `period` cells, so the texture tiles.
float tilingNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto lattice = [&](int i, int j) {
        // The double remainder also handles negative cells: with period 4, cell 4 becomes 0 and
        // cell -1 becomes 3. The last column therefore blends towards the first, which hides the
        // seam.
        return unitHash(std::uint32_t((i % period + period) % period),
                        std::uint32_t((j % period + period) % period), seed);
    };
    // This curve is flat at 0 and 1, so the slope doesn't jump where lattice cells meet.
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float sx = smooth(fx), sy = smooth(fy);
    const float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * sx;
    const float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

struct Pixel {
    float r, g, b, a;
};

Pixel texel(TextureKind kind, float u, float v, int x, int y, int size) {
    switch (kind) {
    case TextureKind::none:
        return {1, 1, 1, 1};
    case TextureKind::stripes: {
        // Two stripes per tile along the diagonal, so neighbouring tiles continue them.
        const float t = std::fmod(u + v, 0.5f) / 0.5f;
        // For u + v = 0.6 the remainder is 0.1 and t is 0.2, so the texel is white; at 0.8, t is
        // 0.6 and it is dark.
        return t < 0.5f ? Pixel{1, 1, 1, 1} : Pixel{0.18f, 0.18f, 0.2f, 1};
    }
    case TextureKind::dashes:
        // The gaps are white at zero alpha, so filtering across an edge fades the dash without
        // darkening it.
        return u < 0.5f ? Pixel{1, 1, 1, 1} : Pixel{1, 1, 1, 0};
    case TextureKind::checker: {
        const bool dark = (u < 0.5f) != (v < 0.5f);
        return dark ? Pixel{0.82f, 0.82f, 0.82f, 1} : Pixel{1, 1, 1, 1};
    }
    case TextureKind::clouds: {
        // The weights add up to 1, so n stays within 0 to 1; each finer layer counts for less.
        const float n = 0.55f * tilingNoise(u, v, 4, 11) + 0.3f * tilingNoise(u, v, 8, 12) +
                        0.15f * tilingNoise(u, v, 16, 13);
        // Noise up to 0.5 leaves clear sky, 0.6 gives a cover of 0.3, and from about 0.83 the
        // cover is full.
        const float cover = std::clamp((n - 0.5f) * 3.0f, 0.0f, 1.0f);
        return {1, 1, 1, cover * 0.85f};
    }
    case TextureKind::stars: {
        // About 0.6 % of the pixels pass the threshold, some 98 stars at 128 x 128. The second
        // seed makes brightness independent of that choice.
        const float h = unitHash(std::uint32_t(x), std::uint32_t(y), 7);
        const float bright =
            h > 0.994f ? 0.6f + 0.4f * unitHash(std::uint32_t(x), std::uint32_t(y), 8) : 0.0f;
        return {1, 1, 0.95f, bright};
    }
    case TextureKind::grid: {
        // At size 128 the lines are 4 texels wide and start at 0 and 64. The size must be at least
        // 2, because size / 2 is a divisor below.
        const int line = std::max(1, size / 32);
        const bool onLine = x % (size / 2) < line || y % (size / 2) < line;
        return onLine ? Pixel{0.75f, 0.75f, 0.75f, 1} : Pixel{1, 1, 1, 1};
    }
    }
    return {1, 1, 1, 1};
}

std::uint8_t byte(float f) { return std::uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

} // namespace

std::uint32_t TextureImage::at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return std::uint32_t(rgba[i]) | std::uint32_t(rgba[i + 1]) << 8 | std::uint32_t(rgba[i + 2]) << 16 |
           std::uint32_t(rgba[i + 3]) << 24;
}

TextureImage MakeTexture(TextureKind kind, int size) {
    TextureImage image;
    image.width = image.height = size;
    image.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u and v off the exact tile edges.
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            const Pixel p = texel(kind, u, v, x, y, size);
            std::uint8_t* out = &image.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            out[0] = byte(p.r);
            out[1] = byte(p.g);
            out[2] = byte(p.b);
            out[3] = byte(p.a);
        }
    return image;
}

} // namespace engine
