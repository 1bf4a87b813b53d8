// The shipped program carries the engine's and the game's code linked in; this test (which loads the
// same code as shared libraries, where every library's registrations run when it loads) checks that
// the program registered exactly the same types, fields, operations, scenes, templates and commands.
#include "app/registrations.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> programRegistrations() {
    std::vector<std::string> lines;
    FILE* pipe = ::popen(TOWLINE_BINARY " --list-registered", "r");
    if (!pipe) return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    EXPECT_EQ(::pclose(pipe), 0);
    return lines;
}

std::vector<std::string> missingFrom(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& all) {
    std::vector<std::string> missing;
    std::set_difference(all.begin(), all.end(), lines.begin(), lines.end(), std::back_inserter(missing));
    return missing;
}

TEST(Registrations, TheProgramRegistersWhatItsLibrariesRegister) {
    const std::vector<std::string> libraries = Registrations();
    // Something of every layer: an engine component, a game component and its field, a scene, a
    // template, an engine library's console command.
    for (const char* line : {"type Button", "type NMain_Menu", "scene MainScene", "scene garage_scene",
                             "command press", "query volume"})
        EXPECT_TRUE(std::binary_search(libraries.begin(), libraries.end(), line)) << line;
    EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(),
                            [](const std::string& l) { return l.rfind("template ", 0) == 0; }));

    const std::vector<std::string> program = programRegistrations();
    ASSERT_TRUE(std::is_sorted(program.begin(), program.end()));
    EXPECT_EQ(missingFrom(program, libraries), std::vector<std::string>{}) << "not registered in the program";
    EXPECT_EQ(missingFrom(libraries, program), std::vector<std::string>{}) << "only in the program";
}

} // namespace
