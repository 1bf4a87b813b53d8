/*
 * Builds the garage screen and the 3D showroom that goes with it, once for the menu and once for
 * use inside a level. Both versions run the same steps: screenOf() lays out the interface and
 * binds its buttons, showroom() adds the car models to the same Screen record, and fill() copies
 * that record into the garage component. The models and the statistics panels are listed in the
 * same car order, so one index picks both. Screen and room are left inactive until they are
 * opened.
 */
#include "game/scenes/kit/vehicle_garage.h"

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/geometry/shapes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/Showroom.h"
#include "game/menus/SimplePanClamp.h"
#include "game/menus/SimpleZoom3D.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleSelectionGp.h"
#include "game/scenes/kit/cars/car_models.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/world/ScaleAnimation.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vehicle_garage {
namespace {

using ui_kit::At;
namespace colour = ui_kit::colour;
namespace palette = engine::palette;

// The showrooms stand far from anything a level puts near the origin.
constexpr glm::vec3 kMenuShowroom{0.0f, 0.0f, 3000.0f};
// Set 3000 to the side of the menu's room, so the two do not overlap should both exist in one
// world.
constexpr glm::vec3 kLevelShowroom{3000.0f, 0.0f, 3000.0f};
constexpr float kShowroomCameraDepth = 50.0f;

// What the builders hand to the garage component, whichever of the two it is.
struct Screen {
    // The pointers own nothing; the objects belong to the world. The record is needed only until
    // fill() has copied it.
    engine::SceneObject* root = nullptr;
    engine::Text* price = nullptr;
    engine::Text* balance = nullptr;
    engine::Text* counter = nullptr;
    engine::SceneObject* purchased = nullptr;
    engine::SceneObject* notEnough = nullptr;
    engine::SceneObject* buy = nullptr;
    engine::SceneObject* watch = nullptr;
    // Both lists run from car 0 to kCarCount - 1. Leaving a car out of one of them would show the
    // wrong figures for every car after it.
    std::vector<engine::Ref<engine::SceneObject>> cars, stats;
};

engine::SceneObject* drawn(engine::World& world, engine::SceneObject* parent, const char* name,
                           engine::MeshData mesh, engine::MaterialPtr material) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->AddComponent<engine::MeshRenderer>()->Set(engine::MakeMesh(std::move(mesh), name),
                                                 std::move(material));
    return o;
}

void lamp(engine::World& world, engine::SceneObject* room, glm::vec3 at, float intensity) {
    engine::SceneObject* o = world.CreateObject("Lamp", room);
    o->transform().setLocalPosition(at);
    auto* light = o->AddComponent<engine::Light>();
    light->type = engine::LightType::point;
    light->range = 14.0f;
    light->intensity = intensity;
    light->color = {1.0f, 0.95f, 0.88f};
}

// The room, the turntable with every display model on it (inactive), and the camera.
engine::SceneObject* showroom(engine::World& world, const char* name, glm::vec3 origin, Screen& screen) {
    // The room is created at the top level of the world, not under the canvas, so hiding the
    // screen does not by itself hide the room. Its position is set before the children are placed
    // relative to it.
    engine::SceneObject* room = world.CreateObject(name);
    room->transform().setPosition(origin);
    const auto floorMaterial = engine::LitMaterial(glm::vec4(1.0f), "showroom floor");
    floorMaterial->mainTexture = engine::TextureKind::checker;
    floorMaterial->mainTextureScale = glm::vec2(8.0f);
    drawn(world, room, "Floor", engine::shapes::Plane(60.0f, 60.0f, palette::kPanelLight), floorMaterial);
    // The wall is 20 high, so a centre at 10 stands its foot on the floor.
    drawn(world, room, "BackWall", engine::shapes::Box({60.0f, 20.0f, 0.5f}, palette::kNavy),
          engine::LitMaterial(glm::vec4(1.0f), "showroom wall"))
        ->transform()
        .setLocalPosition({0, 10.0f, 12.0f});
    engine::SceneObject* table =
        drawn(world, room, "Turntable", engine::shapes::Cylinder(3.6f, 0.22f, 40, palette::kCharcoal),
              engine::LitMaterial(glm::vec4(1.0f), "turntable"));
    table->AddComponent<Turntable>();
    // Each car gets an empty holder that carries the offset and the active flag, and the model is
    // built inside it. The holders are children of the turntable and turn with it. Their height of
    // 0.22 is the turntable's own, so the two numbers change together.
    for (int car = 0; car < car_models::kCarCount; ++car) {
        engine::SceneObject* holder = world.CreateObject("CarModel" + std::to_string(car + 1), table);
        holder->transform().setLocalPosition({0, 0.22f, 0});
        car_models::BuildModel(world, holder, car);
        // All the models share one spot, so they start hidden and only the chosen one should be
        // switched on.
        holder->SetActive(false);
        screen.cars.emplace_back(holder);
    }
    lamp(world, room, {-4.0f, 5.0f, -4.0f}, 1.6f);
    lamp(world, room, {4.5f, 4.0f, 2.0f}, 1.2f);

    engine::SceneObject* eye = world.CreateObject("ShowroomCamera", room);
    // Aimed a little to the turntable's left, so that the car stands right of the statistics panel.
    eye->transform().setLocalPosition({-1.0f, 2.4f, -10.0f});
    // LookAt is given a point in the world, hence the added origin; the position above is relative
    // to the room.
    eye->transform().LookAt(origin + glm::vec3(-1.4f, 0.7f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->depth = kShowroomCameraDepth;
    camera->clearFlags = engine::CameraClear::solidColor;
    camera->backgroundColor = {0.09f, 0.11f, 0.16f, 1.0f};
    camera->fieldOfView = 40.0f;
    // The player zooms with a pinch or the wheel and pans with a drag, within reach of the car.
    auto* zoom = eye->AddComponent<SimpleZoom3D>();
    zoom->Minimum = 18.0f;
    zoom->Maximum = 55.0f;
    auto* pan = eye->AddComponent<SimplePanClamp>();
    // The limits are world coordinates taken from where the camera starts. In the menu's room that
    // is (-1, 2.4, 2990), which allows x from -4 to 2, y from 1 to 4.4 and z from 2989 to 2991.
    // The lower y is a fixed height, which works because both rooms have their floor at 0.
    const glm::vec3 at = eye->transform().position();
    pan->MinX = at.x - 3.0f, pan->MaxX = at.x + 3.0f;
    pan->MinY = 1.0f, pan->MaxY = at.y + 2.0f;
    pan->MinZ = at.z - 1.0f, pan->MaxZ = at.z + 1.0f;
    // Switched off last and as a whole, so turning on this one object brings back the room, its
    // lamps and its camera together.
    room->SetActive(false);
    return room;
}

// The format must hold exactly one floating-point conversion, since the value is passed as a
// double. For example "%.2f g" with 0.954 gives "0.95 g". Anything beyond 31 characters is cut
// off, not written past the buffer.
std::string figure(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, double(value));
    return text;
}

// One row of the statistics panel; y is the height of the caption, measured down from the panel's
// top edge, and the bar lies 28 below it. The name is the prefix of the row's four objects, so it
// must differ from row to row.
void statBar(engine::SceneObject* panel, const char* name, const char* caption, float y, float rating,
             const std::string& value) {
    ui_kit::Label(panel, std::string(name) + "Label", At({0, 1}, {88, y}, {150, 30}), caption, 22,
                  colour::paper, engine::TextAnchor::MiddleLeft);
    // Figures and units read the same in every language.
    ui_kit::KeepVerbatim(ui_kit::Label(panel, std::string(name) + "Value", At({1, 1}, {-100, y}, {160, 30}),
                                       value, 20, colour::accent, engine::TextAnchor::MiddleRight));
    ui_kit::Picture(panel, std::string(name) + "Track", At({0.5f, 1}, {0, y - 28}, {300, 14}), colour::locked,
                    "bar");
    // The coloured bar has the same rect as the grey track and is made after it, so it covers the
    // track. Only its filled part is drawn: a rating of 0.6 colours 180 of the 300 units and
    // leaves the rest grey.
    engine::SceneObject* fill = ui_kit::Picture(panel, std::string(name) + "Bar",
                                                At({0.5f, 1}, {0, y - 28}, {300, 14}), colour::go, "bar");
    auto* image = fill->GetComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillAmount = rating;
}

// One statistics panel per car, all in the same place; the garage shows the one of the car shown.
void statistics(engine::SceneObject* root, Screen& screen) {
    // Goes through the cars in the same order as showroom(), which is what lets the garage use one
    // index for both lists.
    for (int car = 0; car < car_models::kCarCount; ++car) {
        const car_models::Stats s = car_models::StatsOf(car);
        engine::SceneObject* panel = ui_kit::Panel(root, "Stats" + std::to_string(car + 1),
                                                   At({0, 0.5f}, {205, 30}, {350, 300}), colour::panel);
        ui_kit::Label(panel, "Name", At({0.5f, 1}, {0, -36}, {320, 44}), car_models::DisplayName(car), 34,
                      colour::paper);
        // The rows are 68 apart. The last bar is centred at -252 and 14 high, so it ends 41 above
        // the bottom of the 300 high panel; a fourth row would not fit without a taller one.
        statBar(panel, "Speed", "Speed", -88, s.speedRating, figure("%.0f km/h", s.topSpeed));
        statBar(panel, "Acceleration", "Acceleration", -156, s.accelerationRating,
                figure("%.0f kW/t", s.powerToWeight));
        statBar(panel, "Handling", "Handling", -224, s.handlingRating, figure("%.2f g", s.grip));
        panel->SetActive(false);
        screen.stats.emplace_back(panel);
    }
}

// Both messages take the same place on the screen, so they are built hidden and are meant to be
// shown one at a time.
engine::SceneObject* message(engine::SceneObject* root, const char* name, const std::string& text,
                             glm::vec4 tint) {
    engine::SceneObject* panel = ui_kit::Panel(root, name, At({0.5f, 0.5f}, {0, 195}, {520, 80}), tint);
    ui_kit::Label(panel, "Text", ui_kit::Fill(), text, 30, colour::ink);
    panel->SetActive(false);
    return panel;
}

// The screen both garages share; `type` is the garage component's registered name.
Screen screenOf(engine::SceneObject& canvas, const char* name, const char* type, const char* leaveCaption,
                const char* leaveOp) {
    Screen screen;
    engine::SceneObject* root = ui_kit::Group(&canvas, name, ui_kit::Fill());
    root->AddComponent<engine::CanvasGroup>();
    screen.root = root;
    // The bindings name the garage component by its type, but that component is put on the root
    // only after this function returns, so nothing here can count on finding it yet.
    const std::string garage = type;

    ui_kit::Label(root, "Title", At({0.5f, 1}, {0, -90}, {400, 50}), "Garage", 44, colour::paper);
    engine::SceneObject* leave =
        ui_kit::Button(root, "Back", At({0, 1}, {90, -46}, {140, 60}), leaveCaption, colour::calm, 26);
    // The way out is an operation of the component: "VehicleSelection HideCars" in the menu and
    // "VehicleSelectionGp Close" in a level. The other bindings below use the same operation names
    // for both, so both components must offer them.
    ui_kit::Bind(leave, garage + " " + leaveOp, root);

    engine::SceneObject* badge =
        ui_kit::Panel(root, "MoneyBadge", At({1, 1}, {-150, -46}, {250, 60}), colour::panel);
    ui_kit::Picture(badge, "Coin", At({0, 0.5f}, {34, 0}, {40, 40}), colour::money, "coin");
    screen.balance =
        ui_kit::Label(badge, "TotalCash", At({0.5f, 0.5f}, {18, 0}, {180, 50}), "0", 30, colour::money)
            ->GetComponent<engine::Text>();

    statistics(root, screen);

    // The arrows stand at -210 and 390, so their middle is at 90, right of the screen's centre.
    // That leaves the left side to the statistics panel and matches the camera, which shows the
    // car off centre.
    engine::SceneObject* previous =
        ui_kit::Button(root, "PreviousCar", At({0.5f, 0.5f}, {-210, -10}, {84, 84}), "", colour::panelLight);
    ui_kit::Picture(previous, "Icon", ui_kit::Fill(), colour::ink, "arrow_left");
    ui_kit::Bind(previous, garage + " PreviousCar", root);
    engine::SceneObject* next =
        ui_kit::Button(root, "NextCar", At({0.5f, 0.5f}, {390, -10}, {84, 84}), "", colour::panelLight);
    ui_kit::Picture(next, "Icon", ui_kit::Fill(), colour::ink, "arrow_right");
    ui_kit::Bind(next, garage + " NextCar", root);

    screen.price = ui_kit::Label(root, "PriceCash", At({0.5f, 0}, {0, 176}, {300, 52}), "", 40, colour::money)
                       ->GetComponent<engine::Text>();

    engine::SceneObject* select =
        ui_kit::Button(root, "Select", At({0.5f, 0}, {0, 80}, {300, 80}), "Drive", colour::go, 34);
    ui_kit::Bind(select, garage + " Select", root);

    // Buying and watching share the row with the drive button: they cover -270 to -10 and 10 to
    // 270, while driving covers -150 to 150. The drive button therefore must not be shown together
    // with them.
    screen.buy =
        ui_kit::Button(root, "BuyButton", At({0.5f, 0}, {-140, 80}, {260, 80}), "Buy", colour::accent, 32);
    ui_kit::Bind(screen.buy, garage + " BuyCars", root);
    // The lock over the price, shown with the buy button for a car not owned yet.
    ui_kit::Picture(screen.buy, "Lock", At({0.5f, 0.5f}, {32, 96}, {46, 46}), colour::paper, "lock");
    // The guard sits on the buy button and is told which drive button it goes with, as the two
    // overlap.
    screen.buy->AddComponent<LockedCarGuard>()->selectButton = select;

    screen.watch = ui_kit::Button(root, "WatchButton", At({0.5f, 0}, {140, 80}, {260, 80}), "Watch Ad",
                                  colour::calm, 30);
    ui_kit::Bind(screen.watch, garage + " WatchToUnlock_Reward", root);
    // The counter is a child of the watch button, so it comes and goes with it and needs no
    // switching of its own.
    engine::SceneObject* counterBadge =
        ui_kit::Panel(screen.watch, "CounterBadge", At({1, 1}, {-36, 4}, {96, 34}), colour::panel);
    counterBadge->AddComponent<ScaleAnimation>()->scaleUp = 1.15f;
    screen.counter = ui_kit::Label(counterBadge, "Counter", ui_kit::Fill(), "", 20, colour::paper)
                         ->GetComponent<engine::Text>();
    // Both start hidden; the garage holds references to them and brings them up for a car that has
    // to be bought or unlocked.
    screen.buy->SetActive(false);
    screen.watch->SetActive(false);

    // Built last, so the messages are drawn over the rest of the screen.
    screen.purchased = message(root, "PurchaseSuccessMsg", "Purchased successfully!", colour::go);
    screen.notEnough = message(root, "DontEnoughMsg", "Not enough money!", colour::stop);
    return screen;
}

// A template, because the two garage components are separate types that only need fields of the
// same names. A field added to one must be added to the other, or this stops compiling. The lists
// are copied, so the record can be dropped afterwards.
template <class Garage>
Garage* fill(Garage* g, Screen& s) {
    g->PriceCash = s.price;
    g->TotalCash = s.balance;
    g->watchToUnock_Counter = s.counter;
    g->PurchaseSuccessMsg = s.purchased;
    g->DontEnoughMsg = s.notEnough;
    g->buyButton = s.buy;
    g->watchBtn = s.watch;
    g->cars = s.cars;
    g->stats = s.stats;
    return g;
}

} // namespace

void BuildMenuGarage(engine::SceneObject& canvas) {
    engine::World& world = canvas.world();
    // The order matters: screenOf() makes the root and the statistics, showroom() then adds the
    // cars to the same record, and fill() copies what is there. Filling any earlier would leave
    // the garage with an empty list of cars.
    Screen screen = screenOf(canvas, kMenuGarage, "VehicleSelection", "Back", "HideCars");
    engine::SceneObject* room = showroom(world, "GarageShowroom", kMenuShowroom, screen);
    // The link is what ties the room to the screen, as the room is not among the screen's
    // children.
    screen.root->AddComponent<ShowroomLink>()->showroom = room;
    auto* garage = fill(screen.root->AddComponent<VehicleSelection>(), screen);
    // The menu's parking level lists, when the menu has built them already (named as the menu's fields).
    garage->cityLevelsScreen = canvas.FindChild("CityParkingLevels");
    garage->classicLevelsScreen = canvas.FindChild("ClassicParkingLevels");
    // Hidden only when all the components are on and filled, so the first opening finds the garage
    // complete.
    screen.root->SetActive(false);
}

// The same steps with the component for use in a level and a room of its own. There are no level
// lists to hand over here, so nothing needs to be on the canvas beforehand.
void BuildInLevelGarage(engine::SceneObject& canvas) {
    engine::World& world = canvas.world();
    Screen screen = screenOf(canvas, kInLevelGarage, "VehicleSelectionGp", "Close", "Close");
    engine::SceneObject* room = showroom(world, "InLevelShowroom", kLevelShowroom, screen);
    screen.root->AddComponent<ShowroomLink>()->showroom = room;
    fill(screen.root->AddComponent<VehicleSelectionGp>(), screen);
    screen.root->SetActive(false);
}

} // namespace vehicle_garage
