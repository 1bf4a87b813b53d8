/*
 * Runs the testbed as a shell command and gathers its exit status and output, and reads the
 * screenshots back for inspection. To know where to look in a picture, it loads the same scene
 * into a world of its own and projects a point through the named camera. The colour helpers then
 * take such pixel positions and pass them on as whole numbers.
 */
#include "window_test_support.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_scene.h"
#include "render_test_scenes.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace render_test {

TempFolder::TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("towline-render-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

RunResult RunTestbed(const std::vector<std::string>& arguments, const std::filesystem::path& data,
                     const std::string& environment) {
    // The environment goes in unquoted so that the shell reads it as assignments; the paths and
    // arguments are quoted to survive spaces.
    std::string command =
        environment + " " + test_support::ShellQuoted(TOWLINE_RENDER_TESTBED) + " --data-dir " +
        test_support::ShellQuoted(data.string()) +
        " --quality high"; // the same picture on every machine; a later flag may say otherwise
    for (const std::string& a : arguments)
        command += " " + test_support::ShellQuoted(a);
    // The shell opens these files before it starts the program, so the data folder must already
    // exist.
    const std::filesystem::path out = data / "run.out", err = data / "run.err";
    command +=
        " >" + test_support::ShellQuoted(out.string()) + " 2>" + test_support::ShellQuoted(err.string());
    const int raw = std::system(command.c_str());
    RunResult r;
    // This is the shell's status: -1 means the shell itself did not exit normally, while a testbed
    // ended by a signal may show as 128 plus the signal's number.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = test_support::TextOf(out);
    r.err = test_support::TextOf(err);
    return r;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    return display && *display;
}

glm::vec2 PixelOf(const std::string& scene, const std::string& cameraObject, glm::vec3 worldPoint) {
    RegisterScenes();
    engine::World world;
    world.LoadSceneImmediately(scene);
    engine::SceneObject* holder = world.FindAnyByName(cameraObject);
    engine::Camera* camera = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        // ADD_FAILURE marks the test as failed but does not leave the function, hence the explicit
        // return.
        ADD_FAILURE() << "no camera on " << cameraObject << " in " << scene;
        return {};
    }
    const glm::vec3 p = camera->WorldToScreenPoint(worldPoint);
    // Screen points count y from the bottom and screenshots from the top: with a target 720 high,
    // 500 becomes 220.
    return {p.x, camera->targetSize().y - p.y};
}

glm::vec2 PixelOf(const std::string& scene, glm::vec3 worldPoint) {
    return PixelOf(scene, "MainCam", worldPoint);
}

glm::vec3 CameraRight(const std::string& scene) {
    RegisterScenes();
    engine::World world;
    world.LoadSceneImmediately(scene);
    return world.FindAnyByName("MainCam")->transform().right();
}

Colour ColourAt(const engine::RgbaImage& image, glm::vec2 pixel) {
    // The cast drops the fraction, giving the pixel that contains the point: 12.9 is in pixel 12.
    return test_support::ColourAt(image, int(pixel.x), int(pixel.y));
}

float ShareNear(const engine::RgbaImage& image, glm::vec2 min, glm::vec2 max, Colour colour,
                float tolerance) {
    return test_support::ShareNear(image, int(min.x), int(min.y), int(max.x), int(max.y), colour, tolerance);
}

engine::RgbaImage ReadShot(const std::filesystem::path& file) {
    const auto read = engine::ReadPng(file);
    // The test goes on after a failed read, with an empty image.
    EXPECT_TRUE(read.ok()) << read.error();
    return read ? *read : engine::RgbaImage{};
}

} // namespace render_test
