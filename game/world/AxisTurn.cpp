/*
 * Rotates about the chosen axes one after another; their order matters because rotations do not
 * commute.
 */
#include "game/world/AxisTurn.h"

#include "engine/core/transform.h"

void TurnAboutAxes(engine::Transform& transform, float degrees, bool x, bool y, bool z) {
    if (x) transform.Rotate({1, 0, 0}, degrees);
    if (y) transform.Rotate({0, 1, 0}, degrees);
    if (z) transform.Rotate({0, 0, 1}, degrees);
}
