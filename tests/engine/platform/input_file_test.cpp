/*
 * Checks how files and JSON text are read and, above all, what is said when that fails.
 * ReadInputFile has to refuse whatever is not a regular file, and anything over a size cap.
 * ParseJson has to name the line and column of a fault, and ReadJsonFile joins the two under the
 * path of the file. Expected messages are written out in the tests, so a change of wording has to
 * be made here too.
 */
#include "engine/platform/input_file.h"
#include "engine/platform/json_file.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::ReadInputFile;

// A scratch folder for one test, named after the process and the test so that parallel runs do not
// meet, and removed at the end.
struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("towline-read-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete when its path is returned.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ReadInputFile, ReadsRegularFilesAndRefusesEverythingElseWithoutWaiting) {
    Folder folder;
    const fs::path file = folder.Write("missions.json", "{}");
    EXPECT_EQ(*ReadInputFile(file), "{}");
    // An empty file is a success with no content, not a missing file.
    EXPECT_TRUE(ReadInputFile(folder.Write("empty", "")).ok());

    // Nothing ever opens this pipe for writing, so a reader that waited for a writer would never
    // return.
    const fs::path fifo = folder.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each message is matched as a part of the error, which leaves the text around it free.
    const struct {
        fs::path path;
        const char* says;
    } refused[] = {
        {folder.path, "is a folder, not a file"},
        {fifo, "is a pipe, not a file"}, // would hang forever if opened blocking
        {"/dev/zero", "is a device, not a file"},
        {folder.path / "absent.json", "no such file"},
        {"-", "no such file"}, // "-" is a file name unless the reader allows standard input
    };
    for (const auto& c : refused) {
        const auto r = ReadInputFile(c.path);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_TRUE(Contains(r.error(), c.says)) << r.error();
    }
    EXPECT_TRUE(engine::IsMissingFile(ReadInputFile(folder.path / "absent.json")));
    // A refused pipe does exist, so a caller that treats a missing file as normal must not mistake
    // it for one.
    EXPECT_FALSE(engine::IsMissingFile(ReadInputFile(fifo)));
}

TEST(ReadInputFile, TheSizeCapHoldsForFilesAndStandardInput) {
    Folder folder;
    const fs::path file = folder.Write("script.txt", std::string(100, 'a'));
    EXPECT_TRUE(ReadInputFile(file, 100).ok());
    // The cap is inclusive: 100 bytes pass at 100 and fail at 99.
    const auto tooBig = ReadInputFile(file, 99);
    EXPECT_EQ(tooBig.error(), file.string() + ": larger than 99 bytes, the most accepted");

    // Standard input: a pipe holding more than the cap.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Ten bytes fit in the pipe's buffer, so the write returns with nobody reading yet. Closing
    // the write end afterwards lets the reader meet the end of input instead of waiting.
    ASSERT_EQ(::write(fds[1], "0123456789", 10), 10);
    ::close(fds[1]);
    // Standard input belongs to the whole test process, so it is saved here and put back right
    // after the read. Keep fatal assertions out of that stretch: they would return before it is
    // restored.
    const int savedStdin = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    const auto fromStdin = ReadInputFile("-", 4, engine::StandardInput::allowed);
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    ::close(fds[0]);
    // The message says "standard input" rather than the "-" that was passed.
    EXPECT_EQ(fromStdin.error(), "standard input: larger than 4 bytes, the most accepted");
}

TEST(CutForMessage, CutsLongValuesWithoutSplittingACharacter) {
    EXPECT_EQ(engine::CutForMessage("short"), "short");
    EXPECT_EQ(engine::CutForMessage(std::string(1 << 20, 'k'), 10), "kkkkkkkkkk...");
    // C3 A9 is one character of two bytes. Cutting at 3 would keep only its first byte, so the cut
    // moves back to 2.
    EXPECT_EQ(engine::CutForMessage("ab\xC3\xA9", 3), "ab...");
}

TEST(ParseJson, EveryFaultNamesItsPlaceAndWhatWasExpected) {
    // Columns count from 1, and an unexpected end is placed one past the last character: the
    // second text has 11 characters and fails at column 12. 1e400 is valid JSON syntax but exceeds
    // the range of a double, and the 300 brackets are balanced, so only their depth is at fault.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{\"a\": 1,}",
         "game.json: line 1, column 9: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
        {"{\"a\": [1, 2",
         "game.json: line 1, column 12: syntax error while parsing array - unexpected end of "
         "input; expected ']'"},
        {"{\n  \"a\": \"\xFF\"\n}", "game.json: line 2, column 9: syntax error while parsing value - invalid "
                                    "string: ill-formed UTF-8 byte; last read: '\"<FF>'"},
        {"{\n  \"speed\": 1e400\n}", "game.json: line 2, column 12: number 1e400 is too large"},
        {"[1, 2]", "game.json: expected a JSON object ({...}) at the top level, found array"},
        {"", "game.json: line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {std::string(300, '[') + std::string(300, ']'), "game.json: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        const auto r = engine::ParseJson(c.text, "game.json");
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(Contains(r.error(), c.says)) << "got: " << r.error() << "\nwanted: " << c.says;
    }
    // The faulty token is a mebibyte long; the message has to cut it, not repeat it.
    const auto longValue = engine::ParseJson("{\"a\": " + std::string(1 << 20, 'x') + "}", "game.json");
    EXPECT_LT(longValue.error().size(), 200u) << longValue.error();
    EXPECT_TRUE(engine::ParseJson("[1]", "game.json", engine::JsonRoot::any).ok());
}

TEST(ReadJsonFile, ReportsTheFileItFailedOn) {
    Folder folder;
    const fs::path file = folder.Write("vehicles.json", "{\"trucks\": [}");
    const auto r = engine::ReadJsonFile(file);
    // Finding the text at position 0 means that the error begins with the path. Column 13 is the
    // closing brace after "[".
    EXPECT_EQ(r.error().rfind(file.string() + ": line 1, column 13: ", 0), 0u) << r.error();
    EXPECT_EQ((*engine::ReadJsonFile(folder.Write("ok.json", "{\"a\": 2}")))["a"], 2);
    // A missing file is still recognised as such after passing through the JSON reader.
    EXPECT_TRUE(engine::IsMissingFile(engine::ReadJsonFile(folder.path / "none.json")));
}

} // namespace
