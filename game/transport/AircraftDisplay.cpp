/*
 * Shows one aircraft of a list at a time and wraps round at both ends. Next, Previous and
 * activation all go through Show, which alone updates selected, the objects and the caption.
 */
#include "game/transport/AircraftDisplay.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

void AircraftDisplay::OnActivated() {
    if (panel) panel->SetActive(true);
    Show(selected);
}

void AircraftDisplay::OnDeactivated() {
    if (panel) panel->SetActive(false);
}

void AircraftDisplay::Next() { Show(selected + 1); }
void AircraftDisplay::Previous() { Show(selected - 1); }

void AircraftDisplay::Show(int index) {
    const int count = int(vehicles.size());
    if (count == 0) return;
    // C++ remainders keep the sign of the dividend, hence the added count: with 5 aircraft, -1
    // gives (-1 + 5) % 5 = 4 and 5 gives 0.
    selected = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (vehicles[std::size_t(i)]) vehicles[std::size_t(i)]->SetActive(i == selected);
    // When names is shorter than vehicles, the caption keeps its previous text.
    if (caption && std::size_t(selected) < names.size()) caption->text = names[std::size_t(selected)];
}

namespace {
const auto registered = engine::Reflect<AircraftDisplay>("AircraftDisplay")
                            .Field("vehicles", &AircraftDisplay::vehicles)
                            .Field("names", &AircraftDisplay::names)
                            .Field("panel", &AircraftDisplay::panel)
                            .Field("caption", &AircraftDisplay::caption)
                            .Field("selected", &AircraftDisplay::selected)
                            .Op("Next", &AircraftDisplay::Next)
                            .Op("Previous", &AircraftDisplay::Previous)
                            .Op("Show", &AircraftDisplay::Show);
} // namespace
