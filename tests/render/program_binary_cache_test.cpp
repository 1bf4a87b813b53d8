// Shader programs kept as the driver's binaries: a second build of the same sources comes from the
// cache, and a file the driver refuses (damaged, or from another driver) is compiled afresh and
// replaced, never left to break the drawing.
#include "engine/platform/file_write.h"
#include "engine/platform/input_file.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/program_binary_cache.h"
#include "engine/window/window.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

namespace render_test {
namespace {

using engine::gl::Program;
using engine::gl::ProgramBinaryCache;

// Every build in the test passes the same name and these same two sources, so whether a program is
// compiled or loaded depends only on the cache's state.
constexpr const char* kVertex = "layout(location = 0) in vec3 aPosition;\n"
                                "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
constexpr const char* kFragment = "layout(location = 0) out vec4 fragColor;\n"
                                  "void main() { fragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n";

// The iterator throws if the folder doesn't exist, and its order is unspecified; the caller
// therefore asserts a single file before using `files[0]`.
std::vector<std::filesystem::path> cachedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

TEST(ProgramBinaryCache, ASecondBuildComesFromTheCacheAndARefusedFileIsCompiledAgain) {
    if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    // The hidden window supplies the GL context. It is declared before the programs and so is
    // destroyed after them.
    engine::WindowConfig config;
    config.hidden = true;
    const auto window = engine::Window::Open(config);
    ASSERT_TRUE(window.ok()) << window.error();
    TempFolder data;
    const auto folder = data.path() / "shader-cache";
    ProgramBinaryCache::Use(folder);

    Program first;
    ASSERT_TRUE(first.Build("test", kVertex, kFragment).ok());
    // Finish comes before anything looks for the file: here before the folder is listed, in the
    // loop before the rebuild that must load the replacement.
    ProgramBinaryCache::Finish();
    EXPECT_EQ(ProgramBinaryCache::loaded(), 0);
    const auto files = cachedFiles(folder);
    ASSERT_EQ(files.size(), 1u) << "the driver offers no program binaries?";

    Program second;
    ASSERT_TRUE(second.Build("test", kVertex, kFragment).ok());
    EXPECT_EQ(ProgramBinaryCache::loaded(), 1);

    // Read while the file is still whole, since the loop overwrites it. The three cases are the
    // first 28 bytes followed by 64 wrong ones (92 in all), a text of 7 bytes, and the 28 bytes
    // with nothing after them.
    const std::string header = engine::ReadInputFile(files[0])->substr(0, 28);
    for (const std::string& damaged : {header + std::string(64, '\x5a'), std::string("towline"), header}) {
        ASSERT_TRUE(engine::WriteFileAtomically(files[0], damaged).ok());
        // The count stood at 1 after the previous load, so the 0 expected below also relies on Use
        // starting it afresh. There is no Use before the second build, which takes it from 0 to 1.
        ProgramBinaryCache::Use(folder);
        Program again;
        ASSERT_TRUE(again.Build("test", kVertex, kFragment).ok());
        EXPECT_TRUE(again.valid());
        EXPECT_EQ(ProgramBinaryCache::loaded(), 0) << "a damaged file was taken";
        ProgramBinaryCache::Finish();
        Program fromTheNewFile;
        ASSERT_TRUE(fromTheNewFile.Build("test", kVertex, kFragment).ok());
        EXPECT_EQ(ProgramBinaryCache::loaded(), 1) << "the damaged file was not replaced";
    }
    // The folder is set through a static call and would outlast this test, so it is replaced
    // before `data` goes out of scope.
    ProgramBinaryCache::Use({});
}

} // namespace
} // namespace render_test
