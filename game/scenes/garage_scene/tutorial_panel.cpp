// The how-to-play panel of the menu, behind the "HOW TO PLAY" button: a little road where a truck
// backs up to the red point, hooks the trailer and tows it to the green point, over the controls that
// drive it. Offered once on the first run, by a card beside the menu.
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/HowToPlayOffer.h"
#include "game/dialogs/HowTo_Play.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

constexpr const char* kTutorial = "HowTo_Play";
constexpr glm::vec2 kPanel{1040, 640};
constexpr float kRoadY = 90;
constexpr glm::vec4 kRed{0.89f, 0.30f, 0.27f, 1.0f};
constexpr glm::vec4 kTruckColour{0.25f, 0.55f, 0.90f, 1.0f};
constexpr glm::vec4 kTrailerColour{0.92f, 0.93f, 0.95f, 1.0f};
// Where the pictures start and stop, as the truck's centre on the road.
constexpr float kTruckStartX = 150, kTruckPickX = -70, kTruckDropX = 330, kTrailerX = -300;

engine::RectTransform* rectOf(engine::SceneObject* object) {
    return object->GetComponent<engine::RectTransform>();
}

engine::SceneObject* tyre(engine::SceneObject* vehicle, const std::string& name, float x,
                          HowTo_Play& tutorial) {
    engine::SceneObject* wheel = Picture(vehicle, name, Centre({x, -38}, {46, 46}), colour::ink, "wheel");
    tutorial.tyres.emplace_back(rectOf(wheel));
    return wheel;
}

void buildRoad(engine::SceneObject* panel, HowTo_Play& tutorial) {
    Picture(panel, "Road", Centre({0, kRoadY - 20}, {960, 110}), {0.38f, 0.40f, 0.44f, 1.0f}, nullptr);
    for (int i = 0; i < 8; ++i)
        Picture(panel, "Dash", Centre({-420.0f + float(i) * 120.0f, kRoadY - 20}, {60, 8}), colour::accent,
                nullptr);
    engine::SceneObject* pick =
        Picture(panel, "PickPoint", Centre({-170, kRoadY + 95}, {54, 54}), kRed, "circle");
    engine::SceneObject* drop =
        Picture(panel, "DropPoint", Centre({kTruckDropX - 230, kRoadY + 95}, {54, 54}), colour::go, "circle");
    drop->SetActive(false);
    tutorial.pickPoint = rectOf(pick);
    tutorial.dropPoint = rectOf(drop);
}

// The truck faces right; it backs up to the trailer, so its tyres turn the other way first.
void buildVehicles(engine::SceneObject* panel, HowTo_Play& tutorial) {
    engine::SceneObject* truck = Group(panel, "Truck", Centre({kTruckStartX, kRoadY}, {200, 100}));
    Panel(truck, "Chassis", Centre({-20, -14}, {170, 26}), colour::locked);
    Panel(truck, "TruckCab", Centre({55, 14}, {80, 76}), kTruckColour);
    Panel(truck, "Window", Centre({70, 26}, {40, 30}), colour::panelLight);
    engine::SceneObject* trailer = Group(panel, "Trailer", Centre({kTrailerX, kRoadY}, {260, 100}));
    Panel(trailer, "TrailerBox", Centre({0, 12}, {250, 70}), kTrailerColour);
    Picture(trailer, "Hitch", Centre({135, -20}, {30, 8}), colour::ink, nullptr);
    tyre(truck, "TruckTyreFront", 60, tutorial);
    tyre(truck, "TruckTyreRear", -60, tutorial);
    tyre(trailer, "TrailerTyreFront", 40, tutorial);
    tyre(trailer, "TrailerTyreRear", -80, tutorial);
    tutorial.truck = rectOf(truck);
    tutorial.trailer = rectOf(trailer);
    tutorial.trailerPickPoint = {kTruckPickX, kRoadY, 0};
    tutorial.trailerDropPoint = {kTruckDropX, kRoadY, 0};
}

void buildControls(engine::SceneObject* panel, HowTo_Play& tutorial) {
    engine::SceneObject* info = Picture(panel, "Info", Centre({-330, -45}, {60, 60}), colour::calm, "circle");
    KeepVerbatim(Label(info, "Letter", Fill(), "i", 36, colour::paper));
    engine::SceneObject* line =
        Label(panel, "InfoText", Centre({60, -45}, {680, 50}), "Pick the trailer from Red Point", 32, kRed);
    engine::SceneObject* steering =
        Picture(panel, "Steering", Centre({-380, -170}, {110, 110}), colour::panelLight, "wheel");
    engine::SceneObject* brake =
        Picture(panel, "Brake", Centre({260, -170}, {80, 110}), colour::stop, "pedal");
    engine::SceneObject* race = Picture(panel, "Race", Centre({380, -170}, {80, 110}), colour::go, "pedal");
    tutorial.info = rectOf(info);
    tutorial.infoText = line->GetComponent<engine::Text>();
    tutorial.steering = rectOf(steering);
    tutorial.brake = rectOf(brake);
    tutorial.race = rectOf(race);
}

// The first run's offer: a card between the menu's columns, so the menu stays in view; either button
// puts it away. It is part of the menu's screen: it fades with it, and a dialog opened from the menu
// (settings, exit) covers it.
engine::SceneObject* buildOffer(MenuScene& scene, engine::SceneObject* tutorial) {
    engine::SceneObject* card = Switchable(
        Panel(scene.mainButtons, "HowToPlayOfferCard", Centre({140, -40}, {480, 210}), colour::panel));
    Label(card, "Message", At({0.5f, 1.0f}, {0, -55}, {460, 70}), "New here? See how to tow a trailer.", 28,
          colour::paper);
    engine::SceneObject* show = Primary(Button(
        card, "OfferHowToPlay", At({0.5f, 0.0f}, {-105, 55}, {200, 70}), "HOW TO PLAY", colour::go, 24));
    Show(show, tutorial);
    Hide(show, card);
    Hide(Button(card, "OfferSkip", At({0.5f, 0.0f}, {125, 55}, {200, 70}), "SKIP", colour::calm, 26), card);
    card->SetActive(false);
    return card;
}

} // namespace

void BuildTutorial(MenuScene& scene) {
    engine::SceneObject* dialog = Switchable(Dialog(scene.canvas, "HowToPlay", kPanel));
    engine::SceneObject* panel = dialog->FindChild("Panel");
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -50}, {800, 64}), "HOW TO PLAY", 46, colour::paper);
    // The animated pictures: a layer centred on the dialog, as the trailer is when it is let go again.
    engine::SceneObject* stage = Group(panel, "Stage", Fill());
    auto* tutorial = dialog->AddComponent<HowTo_Play>();
    buildRoad(stage, *tutorial);
    buildVehicles(stage, *tutorial);
    buildControls(stage, *tutorial);
    Bind(Button(panel, "ReplayButton", At({0.5f, 0.0f}, {-140, 60}, {240, 76}), "REPLAY", colour::calm, 30),
         std::string(kTutorial) + " Reset", dialog);
    Bind(Primary(
             Button(panel, "GotItButton", At({0.5f, 0.0f}, {140, 60}, {240, 76}), "GOT IT", colour::go, 30)),
         std::string(kTutorial) + " GotIt", dialog);
    dialog->SetActive(false);

    // Under the free coins, clear of the left column and the promoted app.
    Show(Button(scene.mainButtons, "HowToPlayButton", At({1.0f, 1.0f}, {-170, -212}, {260, 64}),
                "HOW TO PLAY", colour::calm, 26),
         dialog);
    scene.menu->AddComponent<HowToPlayOffer>()->offer = buildOffer(scene, dialog);
}

} // namespace menu_screens
