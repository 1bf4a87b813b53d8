#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint32_t at(int x, int y) const; // 0xRRGGBBAA
};

// Writes `image` as a PNG. The file appears whole or not at all: it is written beside the target
// under a temporary name and then renamed over it; a failure says why.
Result<> WritePng(const std::filesystem::path& file, const RgbaImage& image);
// Reads a PNG (for tests and tools).
Result<RgbaImage> ReadPng(const std::filesystem::path& file);

} // namespace engine
