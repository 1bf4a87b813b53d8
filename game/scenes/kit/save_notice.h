#pragma once

namespace engine {
class World;
}
class SaveNotice;

namespace save_notice {

// The saved-progress strip (SaveNotice) near the bottom of the screen, on a canvas of its own over the
// rest of the scene; the menu's also tells of a restore from a backup.
SaveNotice* Build(engine::World& world, bool inMenu);

} // namespace save_notice
