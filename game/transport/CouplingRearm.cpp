/*
 * Polls each frame for a switched-off coupling trigger whose trailer is known and no longer
 * attached, and switches the trigger and the trailer's coupling point back on once they are far
 * enough apart.
 */
#include "game/transport/CouplingRearm.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Trailer_Connector.h"

#include <glm/geometric.hpp>

void CouplingRearm::OnUpdate() {
    if (!connector || connector->activeSelf() || Game_Manager::Instance()->isTrailerAttach) return;
    auto* hitch = connector->GetComponent<Trailer_Connector>();
    engine::SceneObject* trailer = hitch ? hitch->trailer.get() : nullptr;
    engine::SceneObject* point = trailer ? trailer->FindChild("CouplingPoint") : nullptr;
    if (!point) return;
    // With the default clearance of 4, a gap of 3.9 still waits; without the wait both would come
    // back right after detaching.
    if (glm::distance(point->transform().position(), connector->transform().position()) < clearance) return;
    point->SetActive(true);
    connector->SetActive(true);
}

namespace {
const auto registered = engine::Reflect<CouplingRearm>("CouplingRearm")
                            .Field("connector", &CouplingRearm::connector)
                            .Field("clearance", &CouplingRearm::clearance);
} // namespace
