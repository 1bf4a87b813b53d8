/*
 * Keeps three beam objects off while the trigger is occupied and on while it is empty. The results
 * of the occupant tracker decide the state, and setBeams applies it.
 */
#include "game/transport/LazerBeamOff.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

void LazerBeamOff::OnTriggerEnter(engine::Collider& other) { setBeams(!bodies_.Enter(other)); }
void LazerBeamOff::OnTriggerExit(engine::Collider& other) { setBeams(!bodies_.Exit(other)); }

// Something taken away between the beams lets them come back.
void LazerBeamOff::OnUpdate() {
    // Polled because something removed inside the trigger may never cause an exit call.
    if (bodies_.occupied() && !bodies_.Refresh()) setBeams(true);
}

void LazerBeamOff::setBeams(bool on) {
    // Unset beams are skipped, and SetActive is called only on a real change.
    for (const auto* ray : {&psRay1, &psRay2, &psRay3})
        if (*ray && (*ray)->activeSelf() != on) (*ray)->SetActive(on);
}

namespace {
const auto registered = engine::Reflect<LazerBeamOff>("LazerBeamOff")
                            .Field("psRay1", &LazerBeamOff::psRay1)
                            .Field("psRay2", &LazerBeamOff::psRay2)
                            .Field("psRay3", &LazerBeamOff::psRay3);
} // namespace
