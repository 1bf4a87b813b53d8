#pragma once

#include "engine/core/component.h"

// A marker left on some effect objects; it does nothing.
class PEDestoryTimed : public engine::Component {};
