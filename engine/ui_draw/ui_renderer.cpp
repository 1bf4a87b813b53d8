/*
 * Draws a world's UI elements into an ImGui draw list. Collect gathers the items, and
 * DrawCollected then draws them in that order, so later ones cover earlier ones. Images become
 * textures, plain rectangles or named shapes, cut down by their fill; texts are laid out once and
 * kept in texts_ until something they depend on changes or a frame passes without them. Upright
 * shapes and texts go through the picture cache when there is one, and are drawn directly when it
 * is absent or has no place for them.
 */
#include "engine/ui_draw/ui_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui_draw/fill_geometry.h"
#include "engine/ui_draw/sprite_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

ImU32 ToImColor(glm::vec4 c) {
    const glm::vec4 k = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32({k.r, k.g, k.b, k.a});
}

namespace {

ImVec2 im(glm::vec2 v) { return {v.x, v.y}; }

// Whether the element is turned (by rotation) rather than an upright rectangle.
bool isTurned(const UiDrawItem& item) {
    // Corners run from the top left clockwise, so this compares the heights of the top edge's ends
    // and the sideways positions of the left edge's. Half a pixel of difference is put down to
    // rounding.
    return std::abs(item.corners[0].y - item.corners[1].y) > 0.5f ||
           std::abs(item.corners[0].x - item.corners[3].x) > 0.5f;
}

// Appends " " and a number to a picture's name; std::to_chars costs a fraction of std::to_string.
template <class Number>
void appendField(std::string& key, Number value) {
    // Room enough for the integers and floats passed here. A float is written in the shortest form
    // that reads back as the same value, so different floats give different names.
    char digits[32];
    key += ' ';
    key.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Where a picture of `area` lies on screen: whole pixels, so the picture is copied pixel for pixel, with
// a pixel more round it for the anti-aliased edges; where in its first pixel the element starts
// (in sixteenths) is part of what it looks like.
struct PixelArea {
    glm::vec2 corner, size;
    glm::ivec2 sixteenths;
};
// An element from 10.25 to 50.5 gets corner 9 and size 43 (up to 52), and starts 1.25 pixels in,
// which is 20 sixteenths.
PixelArea pixelAreaOf(const Rect& area) {
    const glm::vec2 corner = glm::floor(area.min) - 1.0f;
    return {corner, glm::ceil(area.max) + 1.0f - corner, glm::ivec2(glm::round((area.min - corner) * 16.0f))};
}
// The position on screen is left out on purpose: an element moved by whole pixels keeps its name
// and so its picture.
void appendArea(std::string& key, const Rect& area) {
    const PixelArea a = pixelAreaOf(area);
    for (int field : {int(a.size.x), int(a.size.y), a.sixteenths.x, a.sixteenths.y})
        appendField(key, field);
}

} // namespace

void UiRenderer::Collect(World& world) { UiOf(world).CollectDrawList(items_); }

// True when one item alone is sure to cover the window: upright, opaque, completely filled and
// without a sprite, since a sprite may have see-through parts. Several items that cover it
// together do not count.
bool UiRenderer::hidesScreen(glm::vec2 size) const {
    return std::any_of(items_.begin(), items_.end(), [size](const UiDrawItem& item) {
        if (item.kind != UiDrawItem::Kind::image || !item.image || item.image->sprite) return false;
        const bool whole = item.image->fillMethod == FillMethod::None || item.image->clampedFill() >= 1.0f;
        return whole && item.colour.a >= 1.0f && !isTurned(item) && item.bounds.min.x <= 0.0f &&
               item.bounds.min.y <= 0.0f && item.bounds.max.x >= size.x && item.bounds.max.y >= size.y;
    });
}

void UiRenderer::DrawCollected(ImDrawList& list) {
    // Counting first gives this frame a number of its own, which layoutOf stamps on the texts it
    // is asked for. The clean-up at the end drops the rest, so texts that are gone, empty or fully
    // transparent do not pile up.
    ++frame_;
    for (const UiDrawItem& item : items_) {
        DrawItem(item, list);
        // Called for items that drew nothing as well.
        if (afterItem) afterItem(item, list);
    }
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.drawnInFrame != frame_; });
}

void UiRenderer::DrawItem(const UiDrawItem& item, ImDrawList& list) {
    if (item.colour.a <= 0.0f) return;
    if (item.kind == UiDrawItem::Kind::image && item.image)
        drawImage(item, list);
    else if (item.kind == UiDrawItem::Kind::text && item.text)
        drawText(item, list);
}

void UiRenderer::drawFan(ImDrawList& list, const std::vector<glm::vec2>& fan, const Rect& box, ImU32 color,
                         ImTextureID texture) {
    // A fan of n points around the first makes n - 2 triangles: 5 points give 3 triangles with 9
    // vertices and 9 indices. PrimReserve must be given exactly the numbers written below.
    if (fan.size() < 3) return;
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    list.PushTextureID(texture ? texture : atlas.TexID);
    // The least size keeps a box without width or height from dividing by zero.
    const glm::vec2 size = glm::max(box.size(), glm::vec2(1e-3f));
    // Without a texture the fan samples the font atlas's white pixel, which leaves the colour as
    // it is.
    const ImVec2 white = atlas.TexUvWhitePixel;
    auto uv = [&](glm::vec2 p) { return texture ? im((p - box.min) / size) : white; };
    const int triangles = int(fan.size()) - 2;
    list.PrimReserve(triangles * 3, triangles * 3);
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        // Read after PrimReserve, which may restart the index count for a new stretch of vertices,
        // and before the writes, which move it on.
        const ImDrawIdx base = ImDrawIdx(list._VtxCurrentIdx);
        list.PrimWriteVtx(im(fan[0]), uv(fan[0]), color);
        list.PrimWriteVtx(im(fan[i]), uv(fan[i]), color);
        list.PrimWriteVtx(im(fan[i + 1]), uv(fan[i + 1]), color);
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(ImDrawIdx(base + 1));
        list.PrimWriteIdx(ImDrawIdx(base + 2));
    }
    list.PopTextureID();
}

void UiRenderer::drawImage(const UiDrawItem& item, ImDrawList& list) {
    const Image& image = *item.image;
    const ImU32 color = ToImColor(item.colour);
    // A sprite without pixels, or one with no texture to be had, leaves this null and is drawn as
    // a built-in shape by its name.
    const Sprite* sprite = image.sprite.get();
    const ImTextureID texture =
        sprite && sprite->hasPixels() && spriteTexture ? spriteTexture(image.sprite) : nullptr;
    const Rect box = item.bounds;

    if (isTurned(item)) {
        if (sprite && !texture) return drawTurnedShape(item, list);
        // Other turned elements (a rotated needle, a picture) draw as their quad, without rounding.
        const ImVec2 a = im(item.corners[0]), b = im(item.corners[1]), c = im(item.corners[2]),
                     d = im(item.corners[3]);
        if (texture)
            list.AddImageQuad(texture, a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1}, color);
        else
            list.AddQuadFilled(a, b, c, d, color);
        return;
    }

    const float fill = image.fillMethod == FillMethod::None ? 1.0f : image.clampedFill();
    if (fill <= 0.0f) return;
    // A full radial fill skips this branch and is drawn like an unfilled image, with its details
    // and rounding.
    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        const std::string_view name = sprite ? std::string_view(sprite->name) : std::string_view();
        if (name == "ring") {
            // A ring fills along its band.
            const float s = std::min(box.size().x, box.size().y);
            // In turns of pi, with y down: origin 0 starts at the bottom, 1 at the right, 2 at the
            // top and 3 at the left. Angles grow clockwise, so origin 2, clockwise, at a fill of
            // 0.25 runs from -90 to 0 degrees, top to right.
            const float starts[] = {0.5f, 0.0f, -0.5f, 1.0f};
            const float a0 = 3.14159265f * starts[std::clamp(image.fillOrigin, 0, 3)];
            const float a1 = a0 + 6.2831853f * fill * (image.fillClockwise ? 1.0f : -1.0f);
            // The smaller angle goes first whichever way the ring fills. Radius and thickness
            // repeat those of DrawShape's ring, so the band does not jump when the fill reaches 1.
            list.PathArcTo(im(box.center()), s * 0.43f, std::min(a0, a1), std::max(a0, a1), 48);
            list.PathStroke(color, 0, s * 0.14f);
            return;
        }
        const bool round = name == "circle" || name == "knob" || name == "coin";
        RadialFillFan(box, image.fillOrigin, image.fillClockwise, fill, round, fan_);
        drawFan(list, fan_, box, color, texture);
        return;
    }

    // A linear fill draws the element at full size and cuts it with a clip rectangle, so its
    // corners and picture are not squeezed. The clip also stays within the one already in force,
    // and it must be popped under the same condition as it was pushed.
    const bool clipped =
        image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical;
    if (clipped && fill < 1.0f) {
        const Rect visible = LinearFillRect(box, image.fillMethod, image.fillOrigin, fill);
        list.PushClipRect(im(visible.min), im(visible.max), true);
    }
    if (texture)
        list.AddImage(texture, im(box.min), im(box.max), {0, 0}, {1, 1}, color);
    else if (!sprite)
        list.AddRectFilled(im(box.min), im(box.max), color);
    else
        drawShape(item, list, clipped && fill < 1.0f);
    if (clipped && fill < 1.0f) list.PopClipRect();
}

// A turned shape (a spinning wheel, a swinging steering wheel): drawn upright in its own size, then
// its vertices turned about its centre. Never kept as a picture: it changes every frame it turns.
void UiRenderer::drawTurnedShape(const UiDrawItem& item, ImDrawList& list) {
    // The bounds of a turned element enclose its corners and are larger than the element itself,
    // so the true size comes from the lengths of two edges and the angle from the direction of the
    // top one.
    const glm::vec2 top = item.corners[1] - item.corners[0], side = item.corners[3] - item.corners[0];
    const glm::vec2 centre = (item.corners[0] + item.corners[2]) * 0.5f;
    const glm::vec2 half = glm::vec2(glm::length(top), glm::length(side)) * 0.5f;
    const float angle = std::atan2(top.y, top.x);
    // An index rather than a pointer, because drawing may move the vertex buffer. Only vertices
    // added from here on are turned; what the list held before stays put.
    const int first = list.VtxBuffer.Size;
    DrawShape(list, item.image->sprite->name, im(centre - half), im(centre + half), ToImColor(item.colour),
              item.pixelScale, item.pressed);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const float x = p.x - centre.x, y = p.y - centre.y;
        p = ImVec2(centre.x + x * c - y * s, centre.y + x * s + y * c);
    }
}

void UiRenderer::drawShape(const UiDrawItem& item, ImDrawList& list, bool clipped) {
    const Rect box = item.bounds;
    const ImU32 color = ToImColor(item.colour);
    const std::string& name = item.image->sprite->name;
    auto draw = [&](ImDrawList& into, ImVec2 offset) {
        DrawShape(into, name, {box.min.x + offset.x, box.min.y + offset.y},
                  {box.max.x + offset.x, box.max.y + offset.y}, color, item.pixelScale, item.pressed);
    };
    // A clipped fill changes from frame to frame: not worth keeping.
    if (clipped || !pictures) return draw(list, {0, 0});
    // The name must hold everything that changes the look: shape, colour, scale, pressed state,
    // size and start within the pixel. A new input to DrawShape has to be added here too, or an
    // old picture would be shown for it.
    key_.assign("shape ").append(name);
    appendField(key_, color);
    appendField(key_, item.pixelScale);
    appendField(key_, int(item.pressed));
    appendArea(key_, box);
    if (!fromPicture(key_, box, list, draw)) draw(list, {0, 0});
}

// Puts the kept picture on screen as one quad, first drawing it if the cache says it is new. False
// means nothing was drawn and the caller must draw the element itself.
bool UiRenderer::fromPicture(const std::string& key, const Rect& area, ImDrawList& list,
                             const DrawInto& draw) {
    if (!pictures) return false;
    const PixelArea a = pixelAreaOf(area);
    const std::optional<PictureCache::Place> place = pictures->Find(key, im(a.size));
    if (!place) return false;
    // The draw callbacks work in screen coordinates, so the picture's corner is taken off and its
    // place added. With corner (100, 50) and place (8, 0) the shift is (-92, -50), and a point at
    // x 101 lands at 9.
    if (place->drawInto) draw(*place->drawInto, {place->offset.x - a.corner.x, place->offset.y - a.corner.y});
    // Drawn untinted, since the picture already holds the element's colours.
    list.AddImage(place->texture, im(a.corner), im(a.corner + a.size), place->uv0, place->uv1);
    return true;
}

void UiRenderer::drawText(const UiDrawItem& item, ImDrawList& list) {
    if (item.text->text.empty()) return;
    const LaidOutText& laid = layoutOf(item);
    // Must come before the ink is used: with nothing placed, its rectangle is still inside out.
    if (laid.placed.empty()) return;
    auto draw = [&](ImDrawList& into, ImVec2 offset) { drawGlyphs(item, laid, into, offset); };
    if (!fromPicture(laid.key, laid.ink, list, draw)) draw(list, {0, 0});
}

const UiRenderer::LaidOutText& UiRenderer::layoutOf(const UiDrawItem& item) {
    // A text seen for the first time gets a fresh entry whose frame number 0 marks it as not laid
    // out yet. Comparing the inputs also covers a different text turning up under the same key.
    LaidOutText& laid = texts_[item.text];
    if (laid.drawnInFrame == 0 || !laid.inputs.matches(item, textScale)) layOut(item, laid);
    laid.drawnInFrame = frame_;
    return laid;
}

// Has to list the same values that layOut stores, and all that layout and drawing depend on. A
// value left out would leave the old layout on screen after it changed. Moving a text changes its
// bounds and lays it out anew, though its picture may still be reused.
bool UiRenderer::LaidOutText::Inputs::matches(const UiDrawItem& item, float scale) const {
    const Text& t = *item.text;
    return text == t.text && font == t.font && textColour == t.color && itemColour == item.colour &&
           bounds == item.bounds && alpha == item.alpha && pixelScale == item.pixelScale &&
           textScale == scale && fontSize == t.fontSize && alignment == t.alignment && bold == t.bold &&
           richText == t.richText;
}

void UiRenderer::layOut(const UiDrawItem& item, LaidOutText& laid) const {
    const Text& text = *item.text;
    laid.inputs = {text.text,       text.font, text.color,    item.colour,    item.bounds, item.alpha,
                   item.pixelScale, textScale, text.fontSize, text.alignment, text.bold,   text.richText};
    // The runs are kept beside the placed pieces because those point into them.
    text.Runs(laid.runs);
    const MeasureText measure = [this](std::string_view s, float px, bool bold) {
        const ImFont* font = fonts_.Pick(px, bold);
        return font->CalcTextSizeA(px, 1e9f, 0.0f, s.data(), s.data() + s.size()).x;
    };
    // Enlarged text gives way to its box: with pixelScale 1.5 and textScale 1.3 it starts at 1.95
    // and shrinks by steps of 0.075, at most to 1.5. At 1 or below the scale is taken as it is,
    // without looking for a fit.
    const float scale = textScale > 1.0f
                            ? LayoutTextToFit(laid.runs, item.bounds, text.alignment, item.pixelScale,
                                              item.pixelScale * textScale, measure, laid.placed)
                            : item.pixelScale * textScale;
    if (textScale <= 1.0f) LayoutText(laid.runs, item.bounds, text.alignment, scale, measure, laid.placed);
    // The ink: every placed stretch with its shadow, and room for glyphs reaching past their advance.
    laid.ink = {glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const PlacedText& p : laid.placed) {
        const float width = measure(p.text, p.pixelSize, p.style->bold || text.bold);
        // The drop must equal the one in drawGlyphs, or the shadow would be cut off in the
        // picture. For 20-pixel text it is 1.2 and the overhang 3, so the ink reaches 3 pixels
        // before the piece and 4.2 past its width and line height.
        const float drop = std::max(1.0f, p.pixelSize * 0.06f), overhang = p.pixelSize * 0.15f;
        laid.ink.min = glm::min(laid.ink.min, p.position - overhang);
        laid.ink.max = glm::max(laid.ink.max,
                                p.position + glm::vec2(width, p.pixelSize * kLineSpacing) + drop + overhang);
    }
    std::string& key = laid.key;
    key.assign("text");
    for (ImU32 colour : {ToImColor(item.colour), ToImColor(text.color)})
        appendField(key, colour);
    // Uses the scale that was settled on, not the one asked for. Of the bounds just the width is
    // named, as it decides the wrapping; the height acts through the scale and the block's
    // position.
    for (float number : {item.alpha, scale, item.bounds.size().x})
        appendField(key, number);
    for (int field : {int(text.bold), text.fontSize, int(text.alignment), int(text.richText)})
        appendField(key, field);
    key.append(" ").append(text.font).append(" ").append(text.text);
    appendArea(key, laid.ink);
}

void UiRenderer::drawGlyphs(const UiDrawItem& item, const LaidOutText& laid, ImDrawList& list,
                            ImVec2 offset) {
    const Text& text = *item.text;
    const float alpha = item.alpha;
    // The text's own colour picks up the button tint the draw item carries; tagged colours keep theirs.
    const glm::vec4 base = text.color;
    for (const PlacedText& p : laid.placed) {
        // A stretch counts as untagged when its colour equals the text's own, and then takes the
        // item's colour as it stands. A tagged one has its own alpha multiplied by the item's: 0.8
        // at an item alpha of 0.5 gives 0.4.
        glm::vec4 c = p.style->colour == base
                          ? item.colour
                          : glm::vec4(glm::vec3(p.style->colour), p.style->colour.a * alpha);
        ImFont* font = fonts_.Pick(p.pixelSize, p.style->bold || text.bold);
        const char* begin = p.text.data();
        const char* end = begin + p.text.size();
        const ImVec2 at{p.position.x + offset.x, p.position.y + offset.y};
        // A soft shadow keeps light text readable over a bright sky.
        const float drop = std::max(1.0f, p.pixelSize * 0.06f);
        list.AddText(font, p.pixelSize, {at.x + drop, at.y + drop}, ToImColor({0, 0, 0, c.a * 0.35f}), begin,
                     end);
        list.AddText(font, p.pixelSize, at, ToImColor(c), begin, end);
    }
}

} // namespace engine
