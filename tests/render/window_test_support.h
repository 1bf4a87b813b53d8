#pragma once

#include "engine/render/png_file.h"
#include "tests/support/window_shots.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace render_test {

// A fresh folder for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;
    std::string out, err;
};

// Runs the testbed program (the game with the test scenes) with `arguments`, its data folder in
// `data`. `environment` entries like "VAR=" are prefixed to the command.
RunResult RunTestbed(const std::vector<std::string>& arguments, const std::filesystem::path& data,
                     const std::string& environment = {});

bool HasDisplay();

// Where a world point of a test scene lands in a screenshot of its main camera (pixels, y down),
// worked out on a headless copy of the scene.
glm::vec2 PixelOf(const std::string& scene, glm::vec3 worldPoint);
glm::vec2 PixelOf(const std::string& scene, const std::string& cameraObject, glm::vec3 worldPoint);
// The main camera's right axis in that scene.
glm::vec3 CameraRight(const std::string& scene);

using test_support::Colour;
Colour ColourAt(const engine::RgbaImage& image, glm::vec2 pixel);
// The share of pixels in [min, max) whose colour is within `tolerance` of `colour` on every channel.
float ShareNear(const engine::RgbaImage& image, glm::vec2 min, glm::vec2 max, Colour colour,
                float tolerance = 0.15f);

engine::RgbaImage ReadShot(const std::filesystem::path& file);

} // namespace render_test
