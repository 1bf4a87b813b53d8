/*
 * Checks that WriteFileAtomically either puts the whole new content in place or fails and leaves
 * the folder as it was. Each test works in a Folder of its own and looks at the result, the
 * content and the number of entries, since a forgotten temporary file would show up as an extra
 * entry.
 */
#include "engine/platform/file_write.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The process id and test name keep parallel runs apart. The constructor first clears what an
// interrupted run with the same name may have left.
struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("towline-write-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

// A file that cannot be opened also reads as "", so an empty result alone does not prove that the
// file exists.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WriteFileAtomically, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    Folder folder;
    const fs::path file = folder.path / "settings.json";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first").ok());
    const std::string big(3 << 20, 'x');
    ASSERT_TRUE(engine::WriteFileAtomically(file, big).ok());
    EXPECT_EQ(Contents(file), big);
    // Going from 3 MiB to nothing shows that no tail of the old content survives.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "").ok());
    EXPECT_EQ(Contents(file), "");
    EXPECT_EQ(folder.entries(), 1u);
}

// A link planted where the file goes is replaced, never followed: the player's other file is untouched.
TEST(WriteFileAtomically, ALinkInTheWayIsReplacedNotFollowed) {
    Folder folder;
    const fs::path precious = folder.path / "precious.txt";
    // The unnamed stream closes at the end of this statement, so the text is on file before the
    // link is made.
    std::ofstream(precious) << "keep me";
    const fs::path file = folder.path / "shot.png";
    fs::create_symlink(precious, file);
    ASSERT_TRUE(engine::WriteFileAtomically(file, "picture").ok());
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Contents(file), "picture");
    EXPECT_EQ(Contents(precious), "keep me");
}

TEST(WriteFileAtomically, AFailureNamesTheFileAndLeavesNothingBehind) {
    Folder folder;
    // The missing parent folder must be reported, not created.
    const fs::path inMissingFolder = folder.path / "no-such-folder" / "cache.json";
    const auto missing = engine::WriteFileAtomically(inMissingFolder, "x");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(missing.error().find("cannot write " + inMissingFolder.string() + ": "), std::string::npos)
        << missing.error();

    // The target is a folder: the rename fails after the bytes were written; the temporary file goes.
    const fs::path aFolder = folder.path / "taken";
    fs::create_directory(aFolder);
    const auto overFolder = engine::WriteFileAtomically(aFolder, "x");
    EXPECT_FALSE(overFolder.ok());
    // Only "taken" itself may remain; a leftover temporary file beside it would make two.
    EXPECT_EQ(folder.entries(), 1u);
    EXPECT_TRUE(fs::is_empty(aFolder));

    EXPECT_FALSE(engine::WriteFileAtomically("", "x").ok());
}

} // namespace
