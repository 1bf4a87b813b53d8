#pragma once

#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui_draw/picture_cache.h"
#include "engine/ui_draw/text_layout.h"
#include "engine/ui_draw/ui_fonts.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <imgui.h>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

// Draws a world's UI (the UI system's draw list) with ImGui's draw lists: rounded panels and the
// other built-in sprites, picture sprites, horizontal, vertical and radial fills, rich text in its
// colour runs, canvas-group alpha, and buttons that light up under the pointer and sink when held.
// Needs an ImGui frame in progress.
class UiRenderer {
  public:
    explicit UiRenderer(const UiFonts& fonts) : fonts_(fonts) {}

    void Draw(World& world, ImDrawList& list) {
        Collect(world);
        DrawCollected(list);
    }
    // The two halves of Draw: lays the UI out and takes its draw list, then draws it. In between, a
    // caller may ask whether the UI will hide the screen.
    void Collect(World& world);
    void DrawCollected(ImDrawList& list);
    // Whether one element of what Collect took covers the whole screen of `size` pixels and lets
    // nothing through (a plain, untextured, unturned, whole and opaque image), so that nothing
    // drawn before the UI could be seen.
    bool hidesScreen(glm::vec2 size) const;
    // Draws one element; the draw list of a whole UI goes through here.
    void DrawItem(const UiDrawItem& item, ImDrawList& list);

    // How a sprite with pixels becomes a texture (the window supplies GL textures). Without it such
    // images draw as their tint colour.
    std::function<ImTextureID(const SpritePtr&)> spriteTexture;
    // Called after each element is drawn, for things drawn in the UI's own order (the mini-map over
    // its frame, under the dialogs).
    std::function<void(const UiDrawItem&, ImDrawList&)> afterItem;
    // Where the pictures of built-in sprites and texts are kept between frames; without it every
    // element is drawn from its shapes and glyphs each frame.
    PictureCache* pictures = nullptr;
    // The player's text size: 1, 1.25 or 1.5 times the size the UI was laid out with.
    float textScale = 1.0f;

    std::size_t itemsDrawn() const { return items_.size(); }

  private:
    // A text element laid out, kept while what its layout depends on stays the same: most texts are
    // unchanged from frame to frame, and parsing, measuring and placing them is most of their cost.
    struct LaidOutText {
        struct Inputs {
            std::string text, font;
            glm::vec4 textColour{0.0f}, itemColour{0.0f};
            Rect bounds;
            float alpha = 0, pixelScale = 0, textScale = 0;
            int fontSize = 0;
            TextAnchor alignment = TextAnchor::MiddleCenter;
            bool bold = false, richText = false;
            bool matches(const UiDrawItem& item, float textScale) const;
        } inputs;
        std::vector<TextRun> runs;
        std::vector<PlacedText> placed; // points into runs
        Rect ink;                       // the placed text with its shadow and overhangs
        std::string key;                // its picture's name
        std::uint64_t drawnInFrame = 0;
    };
    const LaidOutText& layoutOf(const UiDrawItem& item);
    void layOut(const UiDrawItem& item, LaidOutText& laid) const;

    void drawImage(const UiDrawItem& item, ImDrawList& list);
    void drawShape(const UiDrawItem& item, ImDrawList& list, bool clipped);
    void drawTurnedShape(const UiDrawItem& item, ImDrawList& list);
    void drawText(const UiDrawItem& item, ImDrawList& list);
    void drawGlyphs(const UiDrawItem& item, const LaidOutText& laid, ImDrawList& list, ImVec2 offset);
    // Draws `area` (screen pixels) from the picture named `key` (which ends with the area's size and its
    // place in its first pixel), drawing the picture with `draw` (given the list and the offset to add)
    // when it is new. False when there is no picture to be had.
    using DrawInto = std::function<void(ImDrawList&, ImVec2)>;
    bool fromPicture(const std::string& key, const Rect& area, ImDrawList& list, const DrawInto& draw);
    void drawFan(ImDrawList& list, const std::vector<glm::vec2>& fan, const Rect& box, ImU32 color,
                 ImTextureID texture);

    const UiFonts& fonts_;
    std::vector<UiDrawItem> items_;
    std::unordered_map<const Text*, LaidOutText> texts_;
    std::uint64_t frame_ = 0;
    std::vector<glm::vec2> fan_;
    std::string key_;
};

ImU32 ToImColor(glm::vec4 color);

} // namespace engine
