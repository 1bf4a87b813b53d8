// The game's languages live in content/lang: English.json lists every text the player can see and
// each other file translates them.
#include "engine/localization/localization.h"

namespace {
const bool languagesFolderSet =
    (engine::Localization::SetDefaultFolder(std::filesystem::path(TOWLINE_CONTENT_DIR) / "lang", "English"),
     true);
} // namespace
