// A promotion server to watch the panels fill and rotate: serves a descriptor of six apps and their
// icons over HTTPS on 127.0.0.1 with a key made at start, writes a configuration that points the game
// at it with the matching pin, and prints the command line that uses it. Runs until interrupted.
//
//   promo_test_server [--port N] [--version V] [--folder DIR] [--game PATH]
#include "engine/render/png_file.h"
#include "tests/support/tls_test_server.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::atomic<bool> stopping{false};

struct Promoted {
    const char* title;
    const char* id;
    float r, g, b;
    int corners; // the glyph: 0 a ring, 3 a triangle, 4 a diamond, 5 and up a star
};

const Promoted kApps[] = {
    {"Harbour Crane", "com.towlinegames.harbourcrane", 0.25f, 0.55f, 0.90f, 0},
    {"Rally Ridge", "com.towlinegames.rallyridge", 0.95f, 0.55f, 0.12f, 3},
    {"Sky Courier", "com.towlinegames.skycourier", 0.40f, 0.75f, 0.95f, 4},
    {"Towline", "com.towline.transport", 0.2f, 0.2f, 0.2f, 0}, // the game itself: never shown
    {"Ferry Dash", "com.towlinegames.ferrydash", 0.20f, 0.70f, 0.55f, 5},
    {"Quarry Haul", "com.towlinegames.quarryhaul", 0.70f, 0.35f, 0.80f, 6},
};

// A 128 x 128 icon: a rounded square shading from the app's colour to a darker one, with a white glyph.
std::string iconPng(const Promoted& app) {
    constexpr int side = 128;
    engine::RgbaImage image{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (x + 0.5f) / side * 2 - 1, v = (y + 0.5f) / side * 2 - 1;
            const float cx = std::max(std::abs(u) - 0.72f, 0.0f), cy = std::max(std::abs(v) - 0.72f, 0.0f);
            const bool inside = std::hypot(cx, cy) < 0.28f;
            const float radius = std::hypot(u, v), angle = std::atan2(v, u);
            bool glyph;
            if (app.corners == 0) {
                glyph = std::abs(radius - 0.45f) < 0.12f;
            } else {
                const float sector = 2 * float(M_PI) / app.corners;
                const float a = std::fmod(angle + float(M_PI) * 2.5f, sector) - sector / 2;
                const float edge =
                    app.corners >= 5 ? 0.55f * (0.6f + 0.4f * std::abs(a) / (sector / 2)) : 0.5f;
                glyph = radius * std::cos(a) < edge * std::cos(sector / 2) / (app.corners >= 5 ? 0.9f : 1.0f);
            }
            const float shade = 1.0f - 0.45f * (y / float(side));
            const auto channel = [&](float c) {
                return std::uint8_t(std::clamp(glyph ? 0.97f : c * shade, 0.0f, 1.0f) * 255);
            };
            image.pixels.insert(image.pixels.end(), {channel(app.r), channel(app.g), channel(app.b),
                                                     std::uint8_t(inside ? 255 : 0)});
        }
    const fs::path file =
        fs::temp_directory_path() / ("towline-promo-icon-" + std::to_string(getpid()) + ".png");
    if (const engine::Result<> written = engine::WritePng(file, image); !written)
        std::cerr << "promo server: " << written.error() << "\n"; // the icon is then empty
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(file);
    return bytes.str();
}

int argument(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder = fs::temp_directory_path() / ("towline-promo-server-" + std::to_string(getpid()));
    std::string game = "towline";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--folder") folder = argv[i + 1];
        if (std::string(argv[i]) == "--game") game = argv[i + 1];
    }
    const int version = argument(argc, argv, "--version", 1);
    test_support::TlsTestServer server(test_support::TestServerKey::Primary(),
                                       argument(argc, argv, "--port", 0));

    nlohmann::json list = nlohmann::json::array();
    int index = 0;
    for (const Promoted& app : kApps) {
        const std::string path = "/icons/" + std::to_string(index++) + ".png";
        server.Route(path, iconPng(app));
        list.push_back({{"AppTitle", app.title}, {"IconUrl", server.Url(path)}, {"Id", app.id}});
    }
    const nlohmann::json descriptor = {
        {"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}};
    server.Route("/more-apps.json", descriptor.dump(2));

    // The game's own configuration with the promotion section pointing here.
    std::ifstream in(fs::path(TOWLINE_CONTENT_DIR) / "config.json");
    nlohmann::json config = nlohmann::json::parse(in);
    config["promo"] = {{"descriptorUrl", server.Url("/more-apps.json")},
                       {"pinnedKey", test_support::TestServerKey::Primary().pin},
                       {"logOn", true}};
    fs::create_directories(folder / "data");
    std::ofstream(folder / "config.json") << config.dump(2) << "\n";

    std::cout << "promotion server on " << server.Url("/more-apps.json") << " (version " << version << ")\n"
              << "run the game against it (Ctrl-C here stops the server):\n  " << game << " --config "
              << (folder / "config.json").string() << " --data-dir " << (folder / "data").string() << "\n"
              << std::flush;
    std::signal(SIGINT, [](int) { stopping = true; });
    std::signal(SIGTERM, [](int) { stopping = true; });
    while (!stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
