#include "engine/ads/ad_overlay.h"

#include "engine/ads/ad_card.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"

#include <algorithm>
#include <imgui.h>
#include <string>

namespace engine {
namespace {

constexpr ImGuiWindowFlags kPlainWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_NoScrollWithMouse;

ImU32 colourOf(std::uint32_t rgb, float alpha = 1) {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, int(alpha * 255));
}

// The window font scale at which text that needs `need` at `scale` fits in `room`: the player's text
// size (ImGui's global font scale) grows it as far as the room allows, never below the normal size.
float fitted(float scale, ImVec2 need, ImVec2 room) {
    const float textSize = ImGui::GetIO().FontGlobalScale;
    if (textSize <= 1.0f || need.x <= 0 || need.y <= 0) return scale;
    const float fit = std::min(room.x / need.x, room.y / need.y);
    return scale * std::clamp(fit, 1.0f / textSize, 1.0f);
}

// One line centred across `width`, shrunk back towards the normal size where the text size would
// take it wider than `room`.
void centredText(const std::string& text, float width, float scale, float room) {
    ImGui::SetWindowFontScale(scale);
    ImGui::SetWindowFontScale(fitted(scale, ImGui::CalcTextSize(text.c_str()), {room, 1e9f}));
    const float textWidth = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX(std::max(0.0f, (width - textWidth) / 2));
    ImGui::TextUnformatted(text.c_str());
    ImGui::SetWindowFontScale(1.0f);
}

// A button as large as `least`, or as its caption needs at the player's text size.
ImVec2 buttonSize(const char* caption, ImVec2 least) {
    const ImVec2 text = ImGui::CalcTextSize(caption);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    return {std::max(least.x, text.x + 2 * padding.x), std::max(least.y, text.y + 2 * padding.y)};
}

// The keys' and pads' focus (ad_keys.h) on the button just drawn: the ring the game's menus use.
void focusRing() {
    const ImVec2 grow{4, 4};
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect({min.x - grow.x, min.y - grow.y}, {max.x + grow.x, max.y + grow.y},
                                        IM_COL32(255, 255, 255, 255), 8.0f, 0, 3.0f);
}

void drawBanner(AdNetworks& ads, const BannerOnScreen& banner, ImVec2 screen) {
    const ScreenRect r = PlaceBanner(banner.size, banner.position, screen.x, screen.y);
    const SampleAdvert& advert = AdvertFor(banner.number);
    const std::string id = "##banner" + std::to_string(banner.number);
    ImGui::SetNextWindowPos({r.x, r.y});
    ImGui::SetNextWindowSize({r.width, r.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6, 4});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colourOf(advert.colour));
    if (ImGui::Begin(id.c_str(), nullptr, kPlainWindow | ImGuiWindowFlags_NoFocusOnAppearing)) {
        const bool big = banner.size == AdSize::MediumRectangle;
        // Both lines (and a big banner's button) within the banner.
        const float productScale = big ? 1.4f : 1.0f, lineGap = ImGui::GetStyle().ItemSpacing.y;
        const ImVec2 product = ImGui::CalcTextSize(advert.product),
                     tagline = ImGui::CalcTextSize(advert.tagline);
        const ImVec2 need{std::max(product.x * productScale, tagline.x),
                          product.y * productScale + tagline.y + lineGap + (big ? r.height * 0.5f : 0.0f)};
        const float scale = fitted(1.0f, need, {r.width - 12, r.height - 8});
        ImGui::SetWindowFontScale(productScale * scale);
        ImGui::TextUnformatted(advert.product);
        ImGui::SetWindowFontScale(scale);
        ImGui::TextUnformatted(advert.tagline);
        ImGui::SetWindowFontScale(1.0f);
        if (big) {
            ImGui::Dummy({0, r.height * 0.3f});
            ImGui::Button(advert.callToAction);
        }
        const float badge = ImGui::CalcTextSize("Ad").x;
        ImGui::GetWindowDrawList()->AddText({r.x + r.width - badge - 6, r.y + 2}, IM_COL32(255, 255, 255, 200),
                                            "Ad");
        ImGui::SetCursorPos({0, 0});
        if (ImGui::InvisibleButton((id + "tap").c_str(), {r.width, r.height}) && banner.slot)
            ads.TapBanner(*banner.slot);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
}

void drawBannerPage(AdNetworks& ads, const BannerOnScreen& banner, ImVec2 screen) {
    const SampleAdvert& advert = AdvertFor(banner.number);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(screen);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colourOf(advert.colour));
    if (ImGui::Begin("##bannerpage", nullptr, kPlainWindow)) {
        ImGui::Dummy({0, screen.y * 0.3f});
        centredText(advert.product, screen.x, 2.0f, screen.x - 40);
        centredText(advert.tagline, screen.x, 1.2f, screen.x - 40);
        ImGui::Dummy({0, 30});
        const char* back = "Back to the game";
        const ImVec2 size = buttonSize(back, {180, 40});
        ImGui::SetCursorPosX((screen.x - size.x) / 2);
        if (ImGui::Button(back, size)) ads.LeaveBannerPage();
        focusRing();
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void drawAdCard(AdNetworks& ads, const ShownAd& shown, ImVec2 screen) {
    const AdCard card = DescribeAdCard(shown, ads.now());
    const SampleAdvert& advert = *card.advert;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(screen);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 14, 20, 240));
    if (ImGui::Begin("##fullscreenad", nullptr, kPlainWindow)) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const ImVec2 cardMin{screen.x * 0.2f, screen.y * 0.15f}, cardMax{screen.x * 0.8f, screen.y * 0.85f};
        draw->AddRectFilled(cardMin, cardMax, colourOf(advert.colour), 18);
        draw->AddRectFilled({cardMin.x, cardMax.y - 8},
                            {cardMin.x + (cardMax.x - cardMin.x) * card.progress, cardMax.y},
                            IM_COL32(255, 255, 255, 220));
        ImGui::SetCursorPos({cardMin.x + 20, cardMin.y + 16});
        ImGui::TextUnformatted(card.badge.c_str());
        ImGui::SetCursorPosY(cardMin.y + (cardMax.y - cardMin.y) * 0.3f);
        const float room = cardMax.x - cardMin.x - 40;
        centredText(advert.product, screen.x, 2.6f, room);
        centredText(advert.tagline, screen.x, 1.4f, room);
        ImGui::Dummy({0, 24});
        const ImVec2 action = buttonSize(advert.callToAction, {160, 44});
        ImGui::SetCursorPosX((screen.x - action.x) / 2);
        ImGui::Button(advert.callToAction, action);
        ImGui::SetCursorPos({cardMin.x + 20, cardMax.y - 16 - ImGui::GetTextLineHeightWithSpacing()});
        ImGui::TextUnformatted(card.countdown.c_str());
        const ImVec2 close =
            buttonSize(card.closeLabel.c_str(), {ImGui::CalcTextSize(card.closeLabel.c_str()).x + 24, 30});
        ImGui::SetCursorPos({cardMax.x - close.x - 16, cardMin.y + 12});
        if (ImGui::Button(card.closeLabel.c_str(), close)) ads.RequestEnding(card.closeEnding);
        focusRing();
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

} // namespace

void AdOverlay::OnGui() {
    if (!ImGui::GetCurrentContext()) return;
    AdNetworks* ads = world().system<AdNetworks>();
    if (!ads) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    for (const BannerOnScreen& banner : ads->visibleBanners())
        drawBanner(*ads, banner, screen);
    if (auto page = ads->openedBannerPage()) drawBannerPage(*ads, *page, screen);
    if (auto shown = ads->shownAd()) drawAdCard(*ads, *shown, screen);
}

} // namespace engine
