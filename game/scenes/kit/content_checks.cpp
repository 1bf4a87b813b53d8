#include "game/scenes/kit/content_checks.h"

#include "engine/core/log.h"

#include <fstream>
#include <sstream>

namespace content_checks {

bool ReadWhole(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

void LogProblem(const std::string& error) { engine::Log::Error(error); }

} // namespace content_checks
