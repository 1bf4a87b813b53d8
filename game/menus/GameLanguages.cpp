// The game's languages live in lang/ of the content folder: English.json lists every text the player can see
// and each other file translates them.
#include "engine/localization/localization.h"

namespace {
const bool languagesFolderSet = (engine::Localization::SetDefaultFolder("lang", "English"), true);
} // namespace
