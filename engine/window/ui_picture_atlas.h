#pragma once

#include "engine/ui_draw/picture_cache.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// The UI's kept pictures in one GL texture, filled shelf by shelf. A picture is kept from the second
// frame in a row it is asked for, so what changes every frame (a running number, a fade) is simply
// drawn; new pictures are drawn with ImGui's GL back end into the texture by `Render`, before the
// frame's UI is drawn. When the texture is full everything goes, and the pictures still in use are
// drawn again over the next frames.
class UiPictureAtlas : public PictureCache {
  public:
    UiPictureAtlas() = default;
    UiPictureAtlas(const UiPictureAtlas&) = delete;
    UiPictureAtlas& operator=(const UiPictureAtlas&) = delete;
    ~UiPictureAtlas() override;

    std::optional<Place> Find(const std::string& key, ImVec2 size) override;
    // Draws the pictures that are new this frame. Needs the ImGui frame still open (its fonts).
    void Render();

    std::uint64_t picturesDrawn() const { return drawn_; }
    // Makes the texture (8 MB) ahead, on any context sharing the window's; else the first picture
    // kept makes it.
    void MakeTexture();

    static constexpr int kWidth = 2048, kHeight = 1024;

  private:
    struct Slot {
        int x, y, w, h;
    };
    struct Shelf {
        int y, height, used;
    };
    bool ensureTexture();
    std::optional<Slot> allocate(int w, int h);
    void clear();
    void straightenAlpha(const Slot& slot);

    GLuint texture_ = 0, framebuffer_ = 0;
    bool failed_ = false;
    std::unordered_map<std::string, Slot> places_;
    std::vector<Shelf> shelves_;
    std::unordered_set<std::string> askedBefore_, askedNow_; // not kept yet: asked last frame, this frame
    std::vector<Slot> fresh_;                                // drawn into `pending_` this frame
    ImDrawList* pending_ = nullptr;
    bool full_ = false; // out of room this frame: start again on the next
    std::uint64_t drawn_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
