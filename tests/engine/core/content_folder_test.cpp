/*
 * Builds small folder trees on disk and checks which content folder is found when the search
 * starts from a program's folder. The tests cover an installed layout, a build inside a source
 * tree, and a folder that has the right name but lacks the configuration. The last one runs the
 * real lookup for the test program itself.
 */
#include "engine/core/content_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A tree of empty folders and content folders (each with its config.json) under a fresh folder.
class ContentTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's trees.
        root_ = fs::temp_directory_path() / ("towline_content_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path folder(const std::string& path) {
        fs::create_directories(root_ / path);
        return root_ / path;
    }
    fs::path content(const std::string& path) {
        // folder() runs first because a file stream doesn't create missing directories. The
        // presence of config.json is what makes the folder count as content.
        std::ofstream(folder(path) / "config.json") << "{}";
        return root_ / path;
    }
    fs::path root_;
};

TEST_F(ContentTree, AnInstalledProgramFindsShareTowlineBesideItsBin) {
    const fs::path installed = content("opt/towline/share/towline");
    content("opt/content"); // further up: not reached
    EXPECT_EQ(engine::FindContentFolder(folder("opt/towline/bin")), installed);
}

TEST_F(ContentTree, ABuildFindsTheContentOfTheTreeItIsIn) {
    const fs::path source = content("src/content");
    EXPECT_EQ(engine::FindContentFolder(folder("src/build/tests/game/menus")), source);
    EXPECT_EQ(engine::FindContentFolder(folder("src/build/app")), source);
}

TEST_F(ContentTree, AFolderWithoutTheConfigurationIsNotContent) {
    folder("src/content/lang"); // no config.json
    // When nothing is found the result is an empty path, not an error.
    EXPECT_EQ(engine::FindContentFolder(folder("src/build/app")), fs::path());
    EXPECT_FALSE(engine::IsContentFolder(root_ / "src/content"));
}

TEST(ContentFolder, TheTestProgramFindsTheSourceTreesContent) {
    EXPECT_TRUE(engine::IsContentFolder(engine::ContentFolder())) << engine::ContentFolder();
    // Both sides are made canonical, since one folder can be spelled in several ways.
    EXPECT_EQ(fs::canonical(engine::ContentFolder()), fs::canonical(TOWLINE_CONTENT_DIR));
}

} // namespace
