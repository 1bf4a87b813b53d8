// The rate-us window of the menu: five stars and a submit button, then either the store panel (a
// good rating: rate the game in the store) or a thank-you for the rest. It opens by itself once the
// game has been launched often enough (see RatingManager).
#include "engine/core/world.h"
#include "engine/review/rating_window.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/services/RateUsDialog.h"
#include "game/services/RatingManager.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

// Opens the bound command strings, which have the form "component method argument", for example
// "RatingWindow SetStars 3". It is plain text, so a rename of the component or its methods has to
// be repeated here by hand.
constexpr const char* kKit = "RatingWindow";
constexpr glm::vec2 kPanel{760, 470};

// Makes a page that fills the panel and starts hidden. The caller adds the buttons and hands the
// page to the RatingWindow component, which holds it as its store or feedback panel.
engine::SceneObject* followUp(engine::SceneObject* panel, const std::string& name,
                              const std::string& message) {
    engine::SceneObject* page = Panel(panel, name, Fill(), colour::panel);
    Label(page, "Message", Centre({0, 60}, {680, 130}), message, 32, colour::paper);
    page->SetActive(false);
    return page;
}

void buildStars(engine::SceneObject* panel, engine::SceneObject* kitObject, engine::RatingWindow& kit) {
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // The centres run from -220 to 220 in steps of 110, so the middle star (i = 2) sits at 0
        // and the 92-wide pictures leave gaps of 18.
        engine::SceneObject* star =
            Picture(panel, name, Centre({-220.0f + 110.0f * float(i), 30}, {92, 92}), kit.starOff, "star");
        star->AddComponent<engine::Button>();
        // The argument counts from one: the first star (i = 0) sends "RatingWindow SetStars 1",
        // the last one 5.
        Bind(star, std::string(kKit) + " SetStars " + std::to_string(i + 1), kitObject);
        // Images are appended from left to right, so index i in the list belongs to the star that
        // sends i + 1.
        kit.stars.emplace_back(star->GetComponent<engine::Image>());
    }
}

} // namespace

void BuildRatingWindow(MenuScene& scene) {
    // The component lives on its own object under the menu, not on the dialog, which is inactive
    // at first. Its buttons therefore name kitObject as their target.
    engine::SceneObject* kitObject = scene.world.CreateObject("RateGame", scene.menu);
    auto* kit = kitObject->AddComponent<engine::RatingWindow>();
    kitObject->AddComponent<RatingManager>()->rateGame = kit;

    engine::SceneObject* dialog = Dialog(scene.canvas, "RateWindow", kPanel);
    dialog->AddComponent<RateUsDialog>();
    engine::SceneObject* panel = dialog->FindChild("Panel");
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -55}, {680, 64}), "ENJOYING THE GAME?", 44, colour::paper);
    Label(panel, "Message", At({0.5f, 1.0f}, {0, -115}, {680, 44}), "Tap a star to rate it", 28,
          colour::paper);
    buildStars(panel, kitObject, *kit);
    engine::SceneObject* later =
        Button(panel, "LaterButton", At({0.5f, 0.0f}, {-140, 70}, {240, 80}), "LATER", colour::calm, 30);
    Bind(later, std::string(kKit) + " Later", kitObject);
    engine::SceneObject* submit =
        Button(panel, "SubmitButton", At({0.5f, 0.0f}, {140, 70}, {240, 80}), "SUBMIT", colour::go, 30);
    Bind(submit, std::string(kKit) + " Accept", kitObject);
    kit->acceptButton = ButtonOf(submit);

    engine::SceneObject* store = followUp(panel, "StorePanel", "Thank you! Would you rate us in the store?");
    engine::SceneObject* rate =
        Button(store, "StoreRateButton", At({0.5f, 0.0f}, {140, 70}, {240, 80}), "RATE", colour::accent, 30);
    // This button carries two bindings with different targets: RateUs goes to the RateUsDialog on
    // the dialog, RateNow to the RatingWindow on kitObject. Both component names must match what
    // was added above.
    Bind(rate, "RateUsDialog RateUs", dialog);
    Bind(rate, std::string(kKit) + " RateNow", kitObject);
    // NOT NOW, LATER and the feedback page's OK send the same Later command, so a change to that
    // method affects all three ways out.
    Bind(Button(store, "NotNowButton", At({0.5f, 0.0f}, {-140, 70}, {240, 80}), "NOT NOW", colour::calm, 30),
         std::string(kKit) + " Later", kitObject);
    engine::SceneObject* feedback =
        followUp(panel, "FeedbackPanel", "Thank you! We will keep making it better.");
    Bind(Button(feedback, "OkButton", At({0.5f, 0.0f}, {0, 70}, {240, 80}), "OK", colour::go, 30),
         std::string(kKit) + " Later", kitObject);

    // Connects the finished dialog and its two pages to the component, which has no other way to
    // reach them in this function.
    kit->window = dialog;
    kit->storePanel = store;
    kit->feedbackPanel = feedback;
    dialog->SetActive(false);
}

} // namespace menu_screens
