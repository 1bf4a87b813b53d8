#include "engine/window/ui_picture_atlas.h"

#include <algorithm>
#include <cstdint>
#include <imgui_impl_opengl3.h>

namespace engine {
namespace {

ImTextureID textureId(GLuint texture) { return reinterpret_cast<ImTextureID>(std::uintptr_t(texture)); }

// A picture taller than this is a big text box or panel: drawn directly, it costs little per pixel.
constexpr int kTallest = UiPictureAtlas::kHeight / 4;

} // namespace

UiPictureAtlas::~UiPictureAtlas() {
    if (pending_) IM_DELETE(pending_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void UiPictureAtlas::MakeTexture() {
    if (texture_) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Pictures are drawn pixel for pixel where they were made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The framebuffer is the drawing context's own (framebuffers are not shared between contexts).
bool UiPictureAtlas::ensureTexture() {
    if (framebuffer_ || failed_) return !failed_;
    MakeTexture();
    glGenFramebuffers(1, &framebuffer_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return !failed_; // without it every element is simply drawn each frame
}

std::optional<UiPictureAtlas::Slot> UiPictureAtlas::allocate(int w, int h) {
    // One pixel between pictures, so none draws into its neighbour.
    const int width = w + 1, height = h + 1;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && shelf.height <= height + height / 4 + 2 &&
            shelf.used + width <= kWidth) {
            const Slot slot{shelf.used, shelf.y, w, h};
            shelf.used += width;
            return slot;
        }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > kHeight) return std::nullopt;
    shelves_.push_back({top, height, width});
    return Slot{0, top, w, h};
}

std::optional<PictureCache::Place> UiPictureAtlas::Find(const std::string& key, ImVec2 size) {
    const int w = int(size.x), h = int(size.y);
    if (w <= 0 || h <= 0 || w >= kWidth || h > kTallest || failed_) return std::nullopt;
    auto placeOf = [this](const Slot& s) {
        // ImGui draws y down from the top; the texture's rows go up from its bottom.
        return Place{textureId(texture_),
                     {float(s.x) / kWidth, 1.0f - float(s.y) / kHeight},
                     {float(s.x + s.w) / kWidth, 1.0f - float(s.y + s.h) / kHeight},
                     nullptr,
                     {0, 0}};
    };
    if (const auto it = places_.find(key); it != places_.end()) return placeOf(it->second);
    if (full_) return std::nullopt;
    if (!askedBefore_.contains(key)) {
        askedNow_.insert(key);
        return std::nullopt;
    }
    if (!ensureTexture()) return std::nullopt;
    const std::optional<Slot> slot = allocate(w, h);
    if (!slot) {
        full_ = true; // the rest of this frame is drawn directly; the next starts an empty atlas
        return std::nullopt;
    }
    if (!pending_) pending_ = IM_NEW(ImDrawList)(ImGui::GetDrawListSharedData());
    if (fresh_.empty()) {
        pending_->_ResetForNewFrame();
        pending_->Flags = ImGui::GetBackgroundDrawList()->Flags;
        pending_->_FringeScale = 1.0f;
        pending_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    } else {
        pending_->PopClipRect();
    }
    // Whatever spills over the picture's edge is cut off, as the quad drawn from it would cut it.
    pending_->PushClipRect({float(slot->x), float(slot->y)}, {float(slot->x + w), float(slot->y + h)});
    places_[key] = *slot;
    fresh_.push_back(*slot);
    Place place = placeOf(*slot);
    place.drawInto = pending_;
    place.offset = {float(slot->x), float(slot->y)};
    return place;
}

void UiPictureAtlas::Render() {
    if (!fresh_.empty()) {
        pending_->PopClipRect();
        GLint framebuffer = 0, viewport[4];
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        for (const Slot& s : fresh_) {
            glScissor(s.x, kHeight - s.y - s.h, s.w, s.h);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        ImDrawList* lists[] = {pending_};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = pending_->VtxBuffer.Size;
        data.TotalIdxCount = pending_->IdxBuffer.Size;
        data.DisplayPos = {0, 0};
        data.DisplaySize = {float(kWidth), float(kHeight)};
        data.FramebufferScale = {1, 1};
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        for (const Slot& s : fresh_)
            straightenAlpha(s);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        drawn_ += fresh_.size();
        fresh_.clear();
    }
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    if (full_) clear();
}

void UiPictureAtlas::straightenAlpha(const Slot& s) {
    // Blending into a clear texture leaves colours multiplied by their coverage; the UI draws
    // pictures as it draws everything, with colours that are not, so the coverage is divided out.
    pixels_.resize(std::size_t(s.w) * std::size_t(s.h) * 4);
    const GLint y = kHeight - s.y - s.h;
    glReadPixels(s.x, y, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            pixels_[i + c] = a == 0 ? 0 : std::uint8_t(std::min(255u, (pixels_[i + c] * 255u + a / 2) / a));
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s.x, y, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

void UiPictureAtlas::clear() {
    places_.clear();
    shelves_.clear();
    full_ = false;
}

} // namespace engine
