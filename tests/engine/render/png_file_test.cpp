/*
 * Checks WritePng and ReadPng against real files in a temporary folder: an exact round trip,
 * refused writes that leave nothing behind, and links that are replaced rather than followed.
 */
#include "engine/render/png_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace engine {
namespace {

class PngFile : public ::testing::Test {
  protected:
    // The random number in the name keeps test processes running side by side out of each other's
    // folder, which the destructor removes with all its content.
    PngFile()
        : folder(std::filesystem::temp_directory_path() /
                 ("towline-png-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
    }
    ~PngFile() override { std::filesystem::remove_all(folder); }

    // Red follows the column and green the row, so swapped axes or flipped rows show up as wrong
    // pixels. For 37 by 21 the largest values are 36 * 7 = 252 and 20 * 11 = 220, which still fit
    // a byte.
    static RgbaImage gradient(int w, int h) {
        RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &image.pixels[std::size_t((y * w + x) * 4)];
                p[0] = std::uint8_t(x * 7);
                p[1] = std::uint8_t(y * 11);
                p[2] = std::uint8_t(x ^ y);
                p[3] = 255;
            }
        return image;
    }

    std::filesystem::path folder;
};

TEST_F(PngFile, WritesPixelsThatReadBackExactlyTopRowFirst) {
    const RgbaImage image = gradient(37, 21);
    const auto file = folder / "shot.png";
    ASSERT_TRUE(WritePng(file, image));
    const auto read = ReadPng(file);
    ASSERT_TRUE(read.ok()) << read.error();
    const RgbaImage& back = *read;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_EQ(back.pixels, image.pixels);
    // Column 3, row 2 gives red 21, green 22 and blue 3 ^ 2 = 1, packed with red in the highest
    // byte and alpha in the lowest.
    EXPECT_EQ(back.at(3, 2), std::uint32_t(21) << 24 | std::uint32_t(22) << 16 | std::uint32_t(1) << 8 | 255);
}

TEST_F(PngFile, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    const RgbaImage image = gradient(4, 4);
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_NE(WritePng(folder / "a folder", image).error().find("not a regular file"), std::string::npos);
    EXPECT_FALSE(WritePng(folder / "missing" / "shot.png", image));
    EXPECT_FALSE(WritePng(folder / "empty.png", RgbaImage{}));
    // All three writes above failed, so the folder made by the test itself is the only entry
    // allowed.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "a folder") << "no partial file: " << entry.path();

    // Replacing an existing picture replaces it whole.
    const auto file = folder / "again.png";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // WritePng runs.
    std::ofstream(file) << "old";
    ASSERT_TRUE(WritePng(file, image));
    EXPECT_EQ(ReadPng(file)->width, 4);
    const auto nothing = ReadPng(folder / "nothing.png");
    EXPECT_FALSE(nothing.ok());
    EXPECT_NE(nothing.error().find("nothing.png"), std::string::npos);
}

// Whoever can write the screenshot folder cannot make the game write through a link to another file:
// not by a link at the picture's name, nor at the name its temporary file once had.
TEST_F(PngFile, LinksInTheFolderAreReplacedNeverWrittenThrough) {
    const auto precious = folder / "precious.txt";
    std::ofstream(precious) << "the player's file";
    const auto shot = folder / "shot.png";
    std::filesystem::create_symlink(precious, shot.string() + ".partial-" + std::to_string(::getpid()));
    std::filesystem::create_symlink(precious, folder / "linked.png");
    ASSERT_TRUE(WritePng(shot, gradient(3, 3)));
    ASSERT_TRUE(WritePng(folder / "linked.png", gradient(3, 3)));
    // Reads the target by its own name: had either write followed a link, PNG bytes would stand
    // here.
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's file");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "linked.png")) << "the link itself is replaced";
    EXPECT_EQ(ReadPng(shot)->width, 3);
}

} // namespace
} // namespace engine
