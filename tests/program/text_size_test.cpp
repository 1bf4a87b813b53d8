// The player's text size reaches what the game draws through ImGui itself: the full-screen ad card,
// the page a tapped banner opens and the developer console. At 150 % their text is larger than at
// 100 %, and the card's text stays on the card.
#include "tests/program/program_run.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using test_support::Colour;
using test_support::Share;

bool white(Colour c) {
    return c.brightness() > 0.8f && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.12f;
}

struct TextSize : program_test::ProgramRun {
    struct Shots {
        engine::RgbaImage card, page, console;
    };
    // An interstitial, then the page of the menu's banner (clicked), then the console with a command
    // typed, at `percent`.
    Shots Run(int percent) {
        std::ofstream(folder() / "window.json") << "{\"textSize\": " << percent << "}";
        const auto menu = folder() / "menu.png", page = folder() / "page.png";
        const std::string script = "load Startup\nframes 180\nads close\nads loaded\n"
                                   "call IAdManager.ShowPrimaryInterstitial\nframes 5\nscreenshot " +
                                   (folder() / "card.png").string() + "\nframes 1\nads close\nframes 3\n" +
                                   "deactivate HowToPlayOfferCard\nscreenshot " + menu.string() +
                                   "\nframes 1\nseconds 3\nscreenshot " + page.string() +
                                   "\nframes 1\nseconds 4\nscreenshot " +
                                   (folder() / "console.png").string() + "\nframes 1\n";
        const program_test::Output run = RunProgram(
            script, "", "",
            std::string(program_test::kFindWindow) + program_test::kFocusGame + program_test::Once(menu) +
                "xdotool mousemove --window $W 640 33 click 1; " + program_test::Once(page) +
                "xdotool key Escape; sleep 0.5; xdotool key grave; sleep 0.5; xdotool type scene; "
                "xdotool key Return; ");
        EXPECT_EQ(run.status, 0) << run.text;
        return {Shot("card.png"), Shot("page.png"), Shot("console.png")};
    }
};

TEST_F(TextSize, TheAdCardTheBannerPageAndTheConsoleFollowTheTextSizeAndTheCardsTextFits) {
    const Shots normal = Run(100), large = Run(150);
    ASSERT_EQ(large.card.width, 1280);
    // The card spans the middle 60 % of the width and 70 % of the height.
    const auto onCard = [](const engine::RgbaImage& shot) { return Share(shot, 256, 108, 1024, 612, white); };
    EXPECT_GT(onCard(large.card), 1.5f * onCard(normal.card)) << "the card's text is larger";
    for (const auto& beside : {std::pair{0, 250}, std::pair{1030, 1280}})
        EXPECT_LT(Share(large.card, beside.first, 108, beside.second, 612, white), 0.001f)
            << "and stays on the card";
    const auto onScreen = [](const engine::RgbaImage& shot) { return Share(shot, 0, 0, 1280, 720, white); };
    EXPECT_GT(onScreen(large.page), 1.5f * onScreen(normal.page)) << "the banner's page";
    const auto inConsole = [](const engine::RgbaImage& shot) { return Share(shot, 0, 0, 1280, 320, white); };
    EXPECT_GT(inConsole(large.console), 1.4f * inConsole(normal.console)) << "the console";
}

} // namespace
