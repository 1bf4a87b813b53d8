/*
 * Draws user interface scenes into an ImGui draw list without a window and checks the vertices,
 * indices and clip rectangles that come out. The fixture opens an ImGui frame and a world with a
 * canvas; tests add elements, draw, and pick out their vertices by packed colour. The foreground
 * draw list is shared: a draw through the fixture empties it first, so results must be read or
 * copied before the next one.
 */
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_draw/console_overlay.h"
#include "engine/ui_draw/minimap_hud.h"
#include "engine/ui_draw/ui_renderer.h"
#include "tests/support/game_frame.h"

#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

// An ImGui frame without a window: enough to fill draw lists and look at what they hold.
class HeadlessImGui : public ::testing::Test {
  protected:
    // The order matters: the context must exist before GetIO, the fonts must be in the atlas
    // before it is built, and NewFrame needs a built atlas and a display size.
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from reading or writing a settings file.
        io.IniFilename = nullptr;
        const auto loaded = LoadUiFonts(*io.Fonts, DefaultFontFolder());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        fonts = *loaded;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Builds the atlas as a side effect; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = {1280, 720};
        io.DeltaTime = kFrame;
        ImGui::NewFrame();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The centre is an offset from the middle of the parent, so {0, 0} on the canvas puts the
    // element at x = 640 of the 1280 wide display. Without a parent it goes on the canvas.
    SceneObject* element(const char* name, glm::vec2 centre, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent ? parent : canvas);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, centre, size);
        return o;
    }

    // Draws the UI into a fresh list, by a fresh renderer (at the player's text size `textScale`) unless
    // one is given.
    ImDrawList& draw(UiRenderer* kept = nullptr, float textScale = 1.0f) {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // The reset empties the clip and texture stacks as well as the vertices, so both must be
        // pushed again before anything is drawn.
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        UiRenderer fresh(fonts);
        fresh.textScale = textScale;
        (kept ? *kept : fresh).Draw(world, list);
        return list;
    }

    // Where and in what colour every vertex of the UI is drawn.
    std::vector<std::tuple<float, float, ImU32>> vertices(UiRenderer* kept = nullptr,
                                                          float textScale = 1.0f) {
        // Copies the vertices out, so two results can be compared although both draws used the
        // same list.
        std::vector<std::tuple<float, float, ImU32>> out;
        for (const ImDrawVert& v : draw(kept, textScale).VtxBuffer)
            out.emplace_back(v.pos.x, v.pos.y, v.col);
        return out;
    }

    // Compares the packed colour exactly, alpha included, so a faded vertex no longer counts for
    // its opaque colour.
    static int countColour(const ImDrawList& list, ImU32 colour) {
        int n = 0;
        for (const ImDrawVert& v : list.VtxBuffer)
            n += v.col == colour;
        return n;
    }

    World world;
    UiFonts fonts;
    SceneObject* canvas = nullptr;
};

TEST_F(HeadlessImGui, RichTextDrawsEachRunInItsColourAndCanvasGroupsFadeIt) {
    SceneObject* label = element("Label", {0, 0}, {600, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "Earn <color=red>500</color> now";
    text->color = {1, 1, 1, 1};
    const ImDrawList& list = draw();
    // Four corners a glyph; the blanks draw nothing.
    EXPECT_EQ(countColour(list, IM_COL32(255, 0, 0, 255)), 3 * 4) << "the three red digits";
    EXPECT_EQ(countColour(list, IM_COL32(255, 255, 255, 255)), 7 * 4) << "the seven white letters";

    // 0.5 * 255 = 127.5, which is expected to round up to 128.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const ImDrawList& faded = draw();
    EXPECT_EQ(countColour(faded, IM_COL32(255, 0, 0, 255)), 0);
    EXPECT_EQ(countColour(faded, IM_COL32(255, 0, 0, 128)), 3 * 4) << "half the alpha, tagged colour kept";
    EXPECT_EQ(countColour(faded, IM_COL32(255, 255, 255, 128)), 7 * 4);
}

// A renderer kept from frame to frame keeps its texts laid out: whatever changes must show at once.
TEST_F(HeadlessImGui, AKeptRendererDrawsATextAnewAsSoonAsItChanges) {
    SceneObject* label = element("Label", {0, 0}, {600, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "Earn <color=red>500</color> now";
    UiRenderer kept(fonts);
    kept.Draw(world, *ImGui::GetForegroundDrawList());
    // The changes add up: each one is made on top of those before it. Turning rich text off has an
    // effect because the text still carries its colour tags.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the text", [&] { text->text = "Earn <color=red>750</color> today"; }},
        {"the player's text size", [&] { kept.textScale = 1.5f; }},
        {"its colour",
         [&] {
             text->color = {0, 1, 1, 1};
         }},
        {"its size", [&] { text->fontSize = 40; }},
        {"bold", [&] { text->bold = true; }},
        {"alignment", [&] { text->alignment = TextAnchor::UpperLeft; }},
        {"rich text off", [&] { text->richText = false; }},
        {"its place",
         [&] {
             label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {30, 40}, {300, 100});
         }},
        {"its group's alpha", [&] { canvas->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
    };
    for (const auto& [what, change] : changes) {
        const auto before = vertices(&kept);
        change();
        const auto after = vertices(&kept);
        // The first check fails if a stale layout is reused, the second if only part of it was
        // renewed. The fresh renderer needs the kept one's textScale, or it would differ from the
        // second change on.
        EXPECT_NE(after, before) << what;
        EXPECT_EQ(after, vertices(nullptr, kept.textScale)) << what << ": as a fresh renderer draws it";
    }
}

TEST_F(HeadlessImGui, AHorizontalFillClipsTheImageToItsShare) {
    SceneObject* bar = element("Bar", {0, 0}, {400, 40});
    auto* image = bar->AddComponent<Image>();
    image->color = {1, 0, 1, 1};
    image->fillMethod = FillMethod::Horizontal;
    // 400 pixels centred on 640 reach from 440 to 840; a quarter is 100, so the clip rectangle
    // should run from 440 to 540.
    image->fillAmount = 0.25f;
    const ImDrawList& list = draw();
    ASSERT_GT(countColour(list, IM_COL32(255, 0, 255, 255)), 0);
    // The last command holds the bar; its clip rectangle is the filled quarter (canvas centre 640).
    bool found = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer)
        if (cmd.ElemCount > 0 && std::abs(cmd.ClipRect.z - cmd.ClipRect.x - 100.0f) < 0.5f) {
            found = true;
            EXPECT_NEAR(cmd.ClipRect.x, 440.0f, 0.5f);
        }
    EXPECT_TRUE(found) << "a clip rectangle 100 pixels wide from the bar's left edge";
}

TEST_F(HeadlessImGui, ARadialFillDrawsOnlyItsShareOfTheImage) {
    SceneObject* ring = element("Ring", {0, 0}, {200, 200});
    auto* image = ring->AddComponent<Image>();
    image->sprite = NamedSprite("circle");
    image->color = {0, 1, 0, 1};
    image->fillMethod = FillMethod::Radial360;
    // Sums the triangles whose first vertex has the image's colour, each as half the cross product
    // of two sides. The absolute value makes winding irrelevant, but overlapping triangles would
    // count twice.
    auto areaOfGreen = [&](float fill) {
        image->fillAmount = fill;
        const ImDrawList& list = draw();
        double area = 0;
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImDrawVert &a = list.VtxBuffer[list.IdxBuffer[i]],
                             &b = list.VtxBuffer[list.IdxBuffer[i + 1]],
                             &c = list.VtxBuffer[list.IdxBuffer[i + 2]];
            if (a.col != IM_COL32(0, 255, 0, 255)) continue;
            area += 0.5 * std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) -
                                   (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x));
        }
        return area;
    };
    const double quarter = areaOfGreen(0.25f), half = areaOfGreen(0.5f);
    // A quarter of a disc of radius 100 is about 7854 square pixels; the tolerance of 150 leaves
    // room for a round edge made of straight pieces.
    EXPECT_NEAR(quarter, 3.14159 * 100 * 100 / 4, 150);
    EXPECT_NEAR(half, 2 * quarter, 50);
    EXPECT_EQ(areaOfGreen(0.0f), 0.0);
}

TEST_F(HeadlessImGui, TheConsoleOverlayRunsCommandsAndKeepsTheirOutput) {
    ConsoleOverlay overlay(world, fonts);
    EXPECT_FALSE(overlay.visible());
    overlay.Toggle();
    EXPECT_TRUE(overlay.visible());
    overlay.Submit("timescale");
    overlay.Submit("no_such_command");
    // Blanks add neither an echo nor an answer, so three submissions leave four lines: two for
    // each of the real commands.
    overlay.Submit("   ");
    const auto& out = overlay.output();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "> timescale");
    EXPECT_EQ(out[1], "timescale = 1");
    EXPECT_EQ(out[2], "> no_such_command");
    EXPECT_EQ(out[3].rfind("ERROR line 2:", 0), 0u) << out[3];
    overlay.Draw(); // inside the frame, without a crash
}

TEST_F(HeadlessImGui, TheMiniMapShowsMarkersAroundThePlayerOnlyWhenThereIsOne) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    MinimapHud hud;
    list._ResetForNewFrame();
    EXPECT_FALSE(hud.Draw(world, list, {1280, 720})) << "no player: no map";

    SceneObject* truck = world.CreateObject("truck");
    MiniMapOf(world).SetPlayer(&truck->transform());
    MiniMapOf(world).range = 100;
    SceneObject* bay = world.CreateObject("bay");
    bay->transform().setPosition({50, 0, 0}); // half the range to the truck's right
    auto* marker = bay->AddComponent<MiniMapMarker>();
    marker->color = {0, 0, 1, 1};
    list._ResetForNewFrame();
    // The reset above emptied these stacks; this time a map is expected, so they are filled again.
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    ASSERT_TRUE(hud.Draw(world, list, {1280, 720}));
    // The mean position of the blue vertices stands for the marker's centre. Half the range of 100
    // should land at half the radius: 1150 + 105 / 2 = 1202.5.
    float sumX = 0, sumY = 0;
    int n = 0;
    for (const ImDrawVert& v : list.VtxBuffer)
        if (v.col == IM_COL32(0, 0, 255, 255)) sumX += v.pos.x, sumY += v.pos.y, ++n;
    ASSERT_GT(n, 0);
    // The map is a circle of radius 105 about (1150, 130) at 1280 x 720.
    EXPECT_NEAR(sumX / float(n), 1150 + 52.5f, 2.0f);
    EXPECT_NEAR(sumY / float(n), 130, 2.0f);

    MiniMapOf(world).visible = false; // a level that keeps its map off screen
    list._ResetForNewFrame();
    EXPECT_FALSE(hud.Draw(world, list, {1280, 720}));
}

// Needs no ImGui context: the load fails on a plain atlas, and the message must give both the full
// path and the package that holds the font.
TEST(UiFonts, AMissingFontIsAnErrorNamingTheFileAndThePackage) {
    ImFontAtlas atlas;
    const auto loaded = LoadUiFonts(atlas, "/no/such/folder");
    const std::string& error = loaded.error();
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(error.find("/no/such/folder/DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
}

} // namespace
} // namespace engine
