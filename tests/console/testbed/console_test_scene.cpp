// A small scene under a test-only name for exercising the console's commands and addresses.
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace {

enum class Weather { sunny = 0, rainy = 1 };

// Carries one field for each kind of value the console has to print or set: numbers, a flag, text,
// optional text, an enum, an object reference and a list of them. The field names are repeated as
// strings in the registration below, so a renamed field needs its string changed there too.
class ConsoleProbe : public engine::Component {
  public:
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "start";
    std::optional<std::string> remote;
    Weather weather = Weather::sunny;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> items;
    int ticks = 0;
    static inline int classWide = 7;

    int Add(int amount) { return count += amount; }
    void Greet(std::string who) { engine::Log::Info("hello " + who); }
    void Tick() { ++ticks; }
    // The method is named by text, so the compiler does not notice when Tick is renamed and this
    // string is not.
    void OnStart() override { Invoke("Tick", 1.0f); }
};

class ProbeChild : public engine::Component {
  public:
    int value = 0;
};

struct ProbeSettings {
    static inline int volumeSteps = 3;
};

} // namespace

// The specialization stands outside the unnamed namespace, as C++ requires for a template of
// engine, and before the Reflect call below, which would otherwise use the general template for
// weather.
template <>
struct engine::EnumNames<Weather> {
    // The numbers repeat those of Weather by hand, so a new or renumbered value has to be entered
    // in both places.
    static constexpr EnumName kValues[] = {{"sunny", 0}, {"rainy", 1}};
};

namespace {

// Nothing reads this constant: its initializer runs at start-up and does the registering as a side
// effect.
const auto probe = engine::Reflect<ConsoleProbe>("ConsoleProbe")
                       .ClassWide()
                       .Field("count", &ConsoleProbe::count)
                       .Field("speed", &ConsoleProbe::speed)
                       .Field("flag", &ConsoleProbe::flag)
                       .Field("label", &ConsoleProbe::label)
                       .Field("remote", &ConsoleProbe::remote)
                       .Field("weather", &ConsoleProbe::weather)
                       .Field("target", &ConsoleProbe::target)
                       .Field("items", &ConsoleProbe::items)
                       .Field("ticks", &ConsoleProbe::ticks)
                       .Static("classWide", &ConsoleProbe::classWide)
                       .Op("Add", &ConsoleProbe::Add)
                       .Op("Greet", &ConsoleProbe::Greet)
                       .Op("Tick", &ConsoleProbe::Tick);
const auto child = engine::Reflect<ProbeChild>("ProbeChild").Field("value", &ProbeChild::value);
const auto settings =
    engine::Reflect<ProbeSettings>("ProbeSettings").ClassWide().Static("volumeSteps", &ProbeSettings::volumeSteps);

const bool registered = [] {
    engine::SceneCatalog::Register("ConsoleTestScene", [](engine::World& w) {
        auto* menu = w.CreateObject("Menu");
        auto* p = menu->AddComponent<ConsoleProbe>();
        // Makes Panel0, Panel1 and Panel2 with the values 0, 10 and 20. Panel1 alone is inactive,
        // and each panel has a child with the same name, Button, told apart by its parent and its
        // x of 0, 1 or 2.
        for (int i = 0; i < 3; ++i) {
            auto* panel = w.CreateObject("Panel" + std::to_string(i), menu);
            panel->AddComponent<ProbeChild>()->value = 10 * i;
            panel->SetActive(i != 1);
            p->items.push_back(panel);
            w.CreateObject("Button", panel)->transform().setLocalPosition({float(i), 2, 0});
        }
        auto* lamp = w.CreateObject("Lamp");
        lamp->setTag("Light");
        lamp->transform().setPosition({1, 2.5f, -3});
        p->target = lamp;
    });
    return true;
}();

} // namespace
