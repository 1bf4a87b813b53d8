// The window itself, in this process: events reaching the UI, the immediate-mode pass, batching on
// the GPU side, and failures that must be errors rather than crashes.
#include "engine/core/catalog.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/game_view.h"
#include "render_test_scenes.h"
#include "tests/support/game_frame.h"
#include "window_test_support.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>

namespace render_test {
namespace {

using namespace engine;

// A component of the immediate-mode pass, like the game's on-screen debug buttons.
class DebugButtons : public Component {
  public:
    // Counts the passes, so a test can tell those made by the view's Draw from those made by
    // updating the world.
    int passes = 0;
    void OnGui() override {
        ++passes;
        ImGui::SetNextWindowPos({20, 600});
        // Dear ImGui wants End after Begin whatever Begin returned, so the result can be dropped
        // here.
        ImGui::Begin("debug", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Button("Orbit", {100, 25});
        ImGui::End();
    }
};

// Gives each test an empty world with a 1280 x 720 view opened on it. A skip or a fatal failure in
// SetUp keeps the test body from running, so the bodies use `view` without checking it for null.
class GameViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
        config.window.width = 1280;
        config.window.height = 720;
        config.fontFolder = DefaultFontFolder();
        auto opened = GameView::Open(world, config);
        ASSERT_TRUE(opened.ok()) << opened.error();
        view = std::move(*opened);
    }

    // Plays a left click at window pixel (x, y) as three SDL events: move, press, release. Events
    // are pumped after each one, so the view meets them one at a time and in that order, and the
    // click is fully handled when this returns.
    void click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                // Motion and button events live in different members of the SDL_Event union, so
                // each branch fills in its own, including the window id.
                e.motion.windowID = SDL_GetWindowID(view->window().handle());
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.windowID = SDL_GetWindowID(view->window().handle());
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = x;
                e.button.y = y;
            }
            // SDL copies the event into its queue, so the local `e` may go out of scope
            // afterwards.
            SDL_PushEvent(&e);
            view->PumpEvents();
        }
    }

    // The order of these members matters: they are destroyed in reverse, so the view goes before
    // the world it was opened on.
    World world;
    GameView::Config config;
    std::unique_ptr<GameView> view;
};

TEST_F(GameViewTest, AClickOnAButtonPressesItAndAClickBesideItDoesNot) {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* ok = world.CreateObject("Ok", canvas);
    ok->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 80}); // 540..740 x 320..400
    ok->AddComponent<Image>()->sprite = NamedSprite("button");
    int presses = 0;
    ok->AddComponent<Button>()->AddListener([&] { ++presses; });
    view->Draw();

    click(640, 360);
    EXPECT_EQ(presses, 1);
    // 20 pixels left of the button's edge at 540, at the same height, so only the horizontal
    // position makes this a miss.
    click(520, 360);
    EXPECT_EQ(presses, 1);
    // The next click repeats the first one's position, which leaves the flag as the only
    // difference.
    ok->GetComponent<Button>()->interactable = false;
    click(640, 360);
    EXPECT_EQ(presses, 1) << "a button that is not interactable ignores clicks";
}

TEST_F(GameViewTest, APictureSpriteIsDrawnWithItsOwnPixels) {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* icon = world.CreateObject("Icon", canvas);
    icon->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    // Left half blue, right half white, as a downloaded icon would bring them.
    std::vector<std::uint8_t> rgba;
    // Each row is two pixels of (0, 0, 255) and two of (255, 255, 255). Blue is full in both
    // halves, so it is red that tells them apart in the checks below.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x < 2 ? 0 : 255), std::uint8_t(x < 2 ? 0 : 255), 255, 255});
    icon->AddComponent<Image>()->sprite = ImageSprite("icon", 4, 4, rgba);
    TempFolder folder;
    // The request comes before the Draw that fulfils it; the file is read straight after that
    // frame.
    RenderSceneOf(world).RequestScreenshot(folder.path() / "icon.png");
    view->Draw();
    const RgbaImage shot = ReadShot(folder.path() / "icon.png");
    // The icon is centred and 100 wide, so it covers 590..690 with its halves meeting at 640. Both
    // samples lie 15 pixels in from an outer edge, well away from the blended middle.
    const Colour left = ColourAt(shot, {605, 360}), right = ColourAt(shot, {675, 360});
    EXPECT_LT(left.r, 0.1f);
    EXPECT_GT(left.b, 0.9f);
    EXPECT_GT(right.r, 0.9f);
    EXPECT_GT(right.b, 0.9f);
}

TEST_F(GameViewTest, TheImmediateModePassRunsOncePerDrawnFrame) {
    auto* gui = world.CreateObject("debug")->AddComponent<DebugButtons>();
    view->Draw();
    view->Draw();
    EXPECT_EQ(gui->passes, 2);
    world.Frame(kFrame); // updating the world draws nothing by itself
    EXPECT_EQ(gui->passes, 2);
}

TEST_F(GameViewTest, ABusySceneDrawsInAFewBatchedCalls) {
    RegisterScenes();
    world.LoadSceneImmediately("RenderBusy");
    view->Draw();
    const FramePlan& plan = view->lastPlan();
    EXPECT_EQ(plan.stats.renderers, 2001u);
    // Guards the limit on calls below: a view that culled nearly everything would pass that one
    // too. At least 501 drawn renderers in at most 29 calls means 17 or more to a call on average.
    EXPECT_GT(plan.stats.drawn, 500u);
    EXPECT_EQ(view->lastDrawCalls(), plan.stats.drawCalls) << "the plan's count is what the GPU side issues";
    EXPECT_LT(view->lastDrawCalls(), 30u) << "instanced: a call per mesh and pass, not per object";
}

// An opaque element over the whole screen (a loading overlay) hides the scene, which is then not
// drawn behind it; anything that lets some of the scene through has it drawn.
TEST_F(GameViewTest, TheSceneIsNotDrawnBehindAnOpaqueElementOverTheWholeScreen) {
    RegisterScenes();
    world.LoadSceneImmediately("RenderBusy");
    SceneObject* canvas = world.CreateObject("Cover canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    SceneObject* cover = world.CreateObject("Cover", canvas);
    auto* place = cover->AddComponent<RectTransform>();
    auto* image = cover->AddComponent<Image>();
    // Sets back every property that the cases below change, so each case starts from the full
    // opaque cover and differs from it in one way.
    auto coverAll = [&] {
        place->Stretch();
        image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        image->sprite = nullptr;
        image->fillMethod = FillMethod::None;
    };
    coverAll();
    TempFolder folder;
    RenderSceneOf(world).RequestScreenshot(folder.path() / "covered.png");
    view->Draw();
    // This count leaves the interface out: it is zero although the cover reaches the picture, as
    // the colour check below shows.
    EXPECT_EQ(view->lastDrawCalls(), 0u);
    const Colour centre = ColourAt(ReadShot(folder.path() / "covered.png"), {640, 360});
    EXPECT_NEAR(centre.g, 0.4f, 0.01f) << "the cover itself is drawn";

    const struct {
        const char* what;
        std::function<void()> change;
    } seeThrough[] = {
        {"a cover not quite opaque", [&] { image->color.a = 0.99f; }},
        {"a cover a pixel short of the edge",
         [&] {
             // Centred in 1280, a width of 1279 leaves half a pixel open at each side.
             place->Place({0.5f, 0.5f}, {0, 0}, {1279, 720});
         }},
        {"a rounded panel", [&] { image->sprite = NamedSprite("button"); }},
        {"a cover filled half way",
         [&] {
             // The rectangle still spans the whole screen, but only half of it is painted, so the
             // extent alone must not decide that the scene is hidden.
             image->fillMethod = FillMethod::Horizontal;
             image->fillAmount = 0.5f;
         }},
    };
    for (const auto& c : seeThrough) {
        coverAll();
        c.change();
        view->Draw();
        EXPECT_GT(view->lastDrawCalls(), 0u) << c.what;
    }
}

// Each load makes its own mesh and its own off-screen camera target, as the game's scenes do.
TEST_F(GameViewTest, WhatASceneDrewLeavesTheGpuWithTheScene) {
    SceneCatalog::Register("GpuCopies", [](World& w) {
        w.CreateObject("Crate")->AddComponent<MeshRenderer>()->Set(MakeMesh(shapes::Box({1, 1, 1})),
                                                                   LitMaterial());
        SceneObject* map = w.CreateObject("MapCam");
        map->transform().setPosition({0, 10, 0});
        map->transform().LookAt({0, 0, 0});
        // The camera is given the only reference made here, so the target can go when the scene's
        // camera does.
        map->AddComponent<Camera>()->targetTexture = std::make_shared<RenderTexture>(64, 64);
        SceneObject* cam = w.CreateObject("MainCam");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 2, -5});
        cam->transform().LookAt({0, 0, 0});
        cam->AddComponent<Camera>();
    });
    auto loadAndDraw = [&] {
        world.LoadSceneImmediately("GpuCopies");
        view->Draw();
        view->Draw(); // the second frame frees what the scene before drew
        // Meshes first, camera targets second; the pair is compared as a whole at the end of the
        // test.
        return std::pair(view->renderer().meshes().size(), view->renderer().textures().targetCount());
    };
    // The first load sets the measure. Only the target count has a fixed expectation; the mesh
    // count just has to be the same again later.
    const auto first = loadAndDraw();
    EXPECT_EQ(first.second, 1u);
    for (int i = 0; i < 4; ++i)
        loadAndDraw();
    // One load above, four in the loop and this one make six. A single mesh or target left behind
    // by each earlier scene would put the count five above `first`.
    EXPECT_EQ(loadAndDraw(), first) << "GPU meshes and camera targets alive after six loads";
}

TEST_F(GameViewTest, TheLoadingScreenShowsItsBarFilledToTheProgress) {
    TempFolder folder;
    const auto file = folder.path() / "loading.png";
    RenderSceneOf(world).RequestScreenshot(file);
    // Half of the bar's 560 pixels ends the fill at 360 + 280 = 640. The samples at 400 and 880
    // therefore lie 240 pixels to either side of that end, one in the fill and one in the track.
    view->DrawLoading(0.5f);
    const RgbaImage shot = ReadShot(file);
    // The bar spans 360..920 across the middle of the lower third at 1280 x 720.
    const Colour filled = ColourAt(shot, {400, 488}), empty = ColourAt(shot, {880, 488});
    EXPECT_GT(filled.r, 0.9f);
    EXPECT_GT(filled.g, 0.6f);
    EXPECT_LT(filled.b, 0.25f) << "the accent colour up to halfway";
    EXPECT_LT(empty.r, 0.3f) << "the track beyond";
    EXPECT_GT(empty.b, empty.r);
}

// A plain TEST, as the fixture's SetUp insists that the view opens, and here it must not.
TEST(GameViewOpen, AMissingFontIsAClearErrorNotACrash) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    World world;
    GameView::Config config;
    config.fontFolder = "/nowhere/fonts";
    const auto view = GameView::Open(world, config);
    EXPECT_FALSE(view.ok());
    EXPECT_NE(view.error().find("/nowhere/fonts/DejaVuSans.ttf"), std::string::npos) << view.error();
}

// The third frame of a world made by `build`, its interface drawn from kept pictures or from its
// shapes and glyphs; `picturesDrawn` is how many pictures were drawn into the atlas by then.
RgbaImage thirdFrame(const std::function<void(World&)>& build, bool keepPictures,
                     const std::filesystem::path& file, std::size_t& picturesDrawn,
                     std::optional<gl::ShadowTaps> shadowTaps = std::nullopt) {
    // Each call has a world and a view of its own, so neither kept pictures nor their count carry
    // over from one setting to the other. The view is declared later and so closes first.
    World world;
    GameView::Config config;
    config.window.width = 1280;
    config.window.height = 720;
    config.fontFolder = DefaultFontFolder();
    // Fixed, so that two calls differ only in the arguments under comparison.
    config.quality = GraphicsQuality::high;
    config.keepUiPictures = keepPictures;
    config.shadowTaps = shadowTaps;
    const auto opened = GameView::Open(world, config);
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value. On failure
    // the caller gets an empty image and `picturesDrawn` stays as it was.
    EXPECT_TRUE(opened.ok()) << opened.error();
    if (!opened) return {};
    const auto& view = *opened;
    build(world);
    // Two frames pass before the shot because a text is kept only from its second frame; the third
    // can then show kept pictures in use.
    view->Draw();
    view->Draw();
    RenderSceneOf(world).RequestScreenshot(file);
    view->Draw();
    // The total over all three frames, not the third one's share.
    picturesDrawn = view->uiPictures().picturesDrawn();
    return ReadShot(file);
}

// How far apart two pictures of one size are: the largest difference of a channel, and how many
// channels differ by more than rounding.
struct PictureDifference {
    int worst = 0;
    std::size_t differing = 0;
};

// Compares channel by channel over the length both share, which keeps the index in range but
// ignores a longer tail. Callers therefore check that the sizes match first.
PictureDifference differenceOf(const RgbaImage& a, const RgbaImage& b) {
    PictureDifference difference;
    for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
        const int d = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        difference.worst = std::max(difference.worst, d);
        // Channels of 100 and 102 count as equal, 100 and 103 as differing; `worst` takes in both
        // cases.
        difference.differing += d > 2 ? 1 : 0;
    }
    return difference;
}

// Both limits are needed: one bounds how far a single channel may stray, the other how many may
// stray at all. A 1280 x 720 picture has 3,686,400 channels, so fewer than 3,686 may differ by
// more than 2. A failed ASSERT leaves this helper only, not the test that called it.
void expectAlike(const RgbaImage& a, const RgbaImage& b) {
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    const PictureDifference difference = differenceOf(a, b);
    EXPECT_LE(difference.worst, 8) << "edges differ by rounding at most";
    EXPECT_LT(difference.differing, a.pixels.size() / 1000) << "beyond rounding, the pictures are the same";
}

TEST(GameViewPictures, KeptPicturesAreDrawnOnceAndLookLikeTheElementsDrawnAfresh) {
    if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    TempFolder folder;
    const auto busy = [](World& world) {
        RegisterScenes();
        world.LoadSceneImmediately("RenderBusy");
    };
    std::size_t kept = 0, none = 0;
    const RgbaImage fromPictures = thirdFrame(busy, true, folder.path() / "kept.png", kept);
    const RgbaImage fresh = thirdFrame(busy, false, folder.path() / "fresh.png", none);
    EXPECT_EQ(kept, 54u) << "the 50 badges' 4 looks (2 shapes in 2 colours) and the 50 labels, each drawn "
                            "once in three frames";
    // With keeping turned off no picture is made, so `fresh` really is the direct drawing to
    // compare with.
    EXPECT_EQ(none, 0u);
    expectAlike(fromPictures, fresh);
}

// Each pixel of a pair taking one of the two shadow taps gives the edges of taps taken by every
// pixel: the same shadow, the same softness, no pixel much off (a pair mixing its taps the wrong way
// round would overshoot along every edge).
TEST(GameViewPictures, ShadowTapsSharedByPixelPairsLookLikeTapsTakenByEveryPixel) {
    if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    TempFolder folder;
    const auto field = [](World& world) {
        RegisterScenes();
        world.LoadSceneImmediately("RenderTest");
    };
    // Only here because thirdFrame needs somewhere to put its count; this test does not check it.
    std::size_t pictures = 0;
    const RgbaImage shared =
        thirdFrame(field, true, folder.path() / "shared.png", pictures, gl::ShadowTaps::sharedByPairs);
    const RgbaImage each =
        thirdFrame(field, true, folder.path() / "each.png", pictures, gl::ShadowTaps::perPixel);
    ASSERT_EQ(shared.pixels.size(), each.pixels.size());

    const glm::vec3 d = glm::normalize(kSunDirection);
    // Follows the sunlight from a point at height 1.4 down to the ground: adding d * (1.4 / -d.y)
    // brings y to 0, provided the sun points downwards. With a direction of (0.6, -0.8, 0) the
    // factor is 1.75, which moves x by 1.05 and y by -1.4. The sunny point takes the same path
    // from a start 3 units along x.
    const glm::vec2 shadowed = PixelOf("RenderTest", glm::vec3(0.6f, 1.4f, 0.6f) + d * (1.4f / -d.y));
    const glm::vec2 sunny = PixelOf("RenderTest", glm::vec3(3.6f, 1.4f, 0.6f) + d * (1.4f / -d.y));
    EXPECT_LT(ColourAt(shared, shadowed).brightness(), 0.8f * ColourAt(shared, sunny).brightness())
        << "the box casts its shadow";
    // Looser on one pixel and stricter on their number than expectAlike: up to 24 levels, but in
    // fewer than 1,474 of the 3,686,400 channels. A change spread over the lit surfaces would
    // break the second limit even if it were faint.
    const PictureDifference difference = differenceOf(shared, each);
    EXPECT_LE(difference.worst, 24) << "an edge pixel is off by a part of the edge's step at most";
    EXPECT_LT(difference.differing, shared.pixels.size() / 2500) << "only the shadows' edges differ";
}

TEST_F(GameViewTest, ATextIsKeptFromItsSecondFrameAndOneChangingEveryFrameIsNot) {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto label = [&](const char* name) {
        SceneObject* o = world.CreateObject(name, canvas);
        // "Still" goes to -100 and "Running" to 100. At 80 high they span -140..-60 and 60..140,
        // so they do not overlap.
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, name[0] == 'S' ? -100.0f : 100.0f},
                                                {400, 80});
        return o->AddComponent<Text>();
    };
    label("Still")->text = "02:20";
    Text* running = label("Running");
    const std::uint64_t before = view->uiPictures().picturesDrawn();
    for (int frame = 0; frame < 5; ++frame) {
        // Gives 0, 17, 34, 51 and 68 km/h, a different text in each frame.
        running->text = std::to_string(frame * 17) + " km/h";
        view->Draw();
        // Nothing is kept in frame 0. Frame 1 adds the picture of the still label, and the total
        // then stays at 1: redrawing that label or keeping the running one would raise it.
        EXPECT_EQ(view->uiPictures().picturesDrawn() - before, frame == 0 ? 0u : 1u) << "frame " << frame;
    }
}

TEST(GameViewPictures, MorePicturesThanTheAtlasHoldsAreStillAllDrawn) {
    if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    TempFolder folder;
    // Forty big labels, each a picture of about 900 x 180 pixels: a dozen fill the atlas.
    const auto labels = [](World& world) {
        world.CreateObject("Camera")->AddComponent<Camera>(); // clears the screen under the labels
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 40; ++i) {
            SceneObject* label = world.CreateObject("Label", canvas);
            // Rows are 14 apart, from -280 to 266, while each label is 200 high, so neighbours
            // overlap heavily. Labels from the atlas and labels drawn directly must therefore keep
            // their order on screen to match the fresh picture.
            label->AddComponent<RectTransform>()->Place(
                {0.5f, 0.5f}, {float(i % 5) * 9.0f, float(i) * 14.0f - 280.0f}, {1000, 200});
            auto* text = label->AddComponent<Text>();
            text->text = "Label number " + std::to_string(i);
            text->fontSize = 120;
        }
    };
    std::size_t kept = 0, none = 0;
    const RgbaImage fromPictures = thirdFrame(labels, true, folder.path() / "kept.png", kept);
    const RgbaImage fresh = thirdFrame(labels, false, folder.path() / "fresh.png", none);
    EXPECT_GT(kept, 0u);
    // One picture for each label in each of the three frames would make 120. Staying below that,
    // with the pictures still alike, shows that labels without a place in the atlas were not lost.
    EXPECT_LT(kept, 3u * 40u) << "the atlas was full: the rest of each frame was drawn directly";
    expectAlike(fromPictures, fresh);
}

} // namespace
} // namespace render_test
