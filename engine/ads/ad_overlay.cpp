#include "engine/ads/ad_overlay.h"

#include "engine/ads/ad_card.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"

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

void centredText(const std::string& text, float width) {
    const float textWidth = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX(std::max(0.0f, (width - textWidth) / 2));
    ImGui::TextUnformatted(text.c_str());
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
        ImGui::SetWindowFontScale(big ? 1.4f : 1.0f);
        ImGui::TextUnformatted(advert.product);
        ImGui::SetWindowFontScale(1.0f);
        ImGui::TextUnformatted(advert.tagline);
        if (big) {
            ImGui::Dummy({0, r.height * 0.3f});
            ImGui::Button(advert.callToAction);
        }
        ImGui::GetWindowDrawList()->AddText({r.x + r.width - 22, r.y + 2}, IM_COL32(255, 255, 255, 200),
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
        ImGui::SetWindowFontScale(2.0f);
        centredText(advert.product, screen.x);
        ImGui::SetWindowFontScale(1.2f);
        centredText(advert.tagline, screen.x);
        ImGui::SetWindowFontScale(1.0f);
        ImGui::Dummy({0, 30});
        ImGui::SetCursorPosX(screen.x / 2 - 90);
        if (ImGui::Button("Back to the game", {180, 40})) ads.LeaveBannerPage();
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
        ImGui::SetWindowFontScale(2.6f);
        centredText(advert.product, screen.x);
        ImGui::SetWindowFontScale(1.4f);
        centredText(advert.tagline, screen.x);
        ImGui::SetWindowFontScale(1.0f);
        ImGui::Dummy({0, 24});
        ImGui::SetCursorPosX(screen.x / 2 - 80);
        ImGui::Button(advert.callToAction, {160, 44});
        ImGui::SetCursorPos({cardMin.x + 20, cardMax.y - 40});
        ImGui::TextUnformatted(card.countdown.c_str());
        const float closeWidth = ImGui::CalcTextSize(card.closeLabel.c_str()).x + 24;
        ImGui::SetCursorPos({cardMax.x - closeWidth - 16, cardMin.y + 12});
        if (ImGui::Button(card.closeLabel.c_str(), {closeWidth, 30})) ads.RequestEnding(card.closeEnding);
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
