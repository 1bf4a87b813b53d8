// The program with the dialog test scenes, for the console scenarios of the in-game dialogs.
#include "tests/game/dialogs/dialog_test_scenes.h"

namespace {
const bool registered = [] {
    dialog_tests::RegisterScenes();
    return true;
}();
} // namespace
