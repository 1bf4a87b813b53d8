/*
 * Restyles ImGui's widgets in the game's look: the stock dark colours go in first, then sizes and
 * palette colours replace some of them, so a colour not listed here keeps its dark default.
 */
#include "engine/ui_draw/ui_theme.h"

#include "engine/geometry/palette.h"

#include <imgui.h>

namespace engine {
namespace {
// A negative `alpha`, the default, keeps the colour's own; zero or more replaces it.
ImVec4 im(glm::vec4 c, float alpha = -1) { return {c.r, c.g, c.b, alpha < 0 ? c.a : alpha}; }
} // namespace

void ApplyUiTheme(ImGuiStyle& style) {
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 10.0f;
    style.ChildRounding = 8.0f;
    style.FrameRounding = 8.0f;
    style.PopupRounding = 8.0f;
    style.GrabRounding = 8.0f;
    style.ScrollbarRounding = 8.0f;
    style.WindowPadding = {14, 12};
    style.FramePadding = {12, 8};
    style.ItemSpacing = {10, 8};
    style.WindowBorderSize = 0.0f;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = im(palette::kPanel);
    // Zero alpha lets the window's panel show through child areas.
    c[ImGuiCol_ChildBg] = im(palette::kPanel, 0.0f);
    c[ImGuiCol_PopupBg] = im(palette::kPanel);
    c[ImGuiCol_TitleBg] = im(palette::kPanelLight);
    c[ImGuiCol_TitleBgActive] = im(palette::kPanelLight);
    c[ImGuiCol_FrameBg] = im(palette::kPanelLight);
    // The scaling multiplies alpha too, so alpha is set back to 1.
    c[ImGuiCol_FrameBgHovered] = im(palette::kPanelLight * 1.2f, 1.0f);
    c[ImGuiCol_Button] = im(palette::kAccent);
    // Capped because a channel of 0.95 would brighten to 1.045.
    c[ImGuiCol_ButtonHovered] = im(glm::min(palette::kAccent * 1.1f, glm::vec4(1.0f)));
    c[ImGuiCol_ButtonActive] = im(palette::kAccentPressed);
    c[ImGuiCol_Text] = im(palette::kOffWhite);
    c[ImGuiCol_Header] = im(palette::kPanelLight);
    c[ImGuiCol_ScrollbarBg] = im(palette::kPanel, 0.0f);
}

} // namespace engine
