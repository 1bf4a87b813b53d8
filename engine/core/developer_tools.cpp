/*
 * Holds one process-wide flag, off at start, behind a getter and setter.
 */
#include "engine/core/developer_tools.h"

namespace engine {
namespace {
bool shown = false;
}

bool DeveloperToolsShown() { return shown; }
void ShowDeveloperTools(bool on) { shown = on; }

} // namespace engine
