/*
 * Checks the small named-file store, once over a folder and once in memory, against the same
 * expectations, so either can stand in for the other. The folder form has further tests for what
 * only a disk can do: creating the folder late, cleaning up the temporary file and failing. An
 * absent file reads as nothing without a word, while a real read or write failure is also logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/file_shelf.h"
#include "temp_directory.h"

namespace platform {
namespace {

// The parameter is true for a shelf in a folder and false for one in memory.
class FileShelves : public ::testing::TestWithParam<bool> {
protected:
    engine::Log log;
    engine::LogRecorder lines{log};
    testing::TempDirectory temp;
    // Declared last because it is built from log and temp; it is also destroyed first, while both
    // still exist.
    std::unique_ptr<FileShelf> shelf =
        GetParam() ? FileShelf::in_folder(temp.path() / "ghosts", log) : FileShelf::in_memory(log);
};

TEST_P(FileShelves, AFileReadsBackAsWrittenAndAnAbsentOneReadsAsNothing) {
    EXPECT_FALSE(shelf->read("level-00-bike-0.ghost").has_value());
    // The length is given because the literal holds a zero byte, where a plain conversion would
    // stop after "a". The six bytes are a, zero, b, newline, c and 0xff.
    const std::string bytes("a\0b\nc\xff", 6);
    ASSERT_TRUE(shelf->write("level-00-bike-0.ghost", bytes));
    EXPECT_EQ(shelf->read("level-00-bike-0.ghost"), bytes) << "every byte, a zero among them";
    ASSERT_TRUE(shelf->write("level-00-bike-0.ghost", "shorter"));
    EXPECT_EQ(shelf->read("level-00-bike-0.ghost"), "shorter") << "a write replaces the whole file";
    EXPECT_FALSE(shelf->read("level-01-bike-0.ghost").has_value());
    EXPECT_TRUE(lines.lines().empty()) << "an absent file is no fault";
}

INSTANTIATE_TEST_SUITE_P(InAFolderAndInMemory, FileShelves, ::testing::Bool());

TEST(FileShelfFolder, IsMadeOnTheFirstWriteAndLeavesNoTemporary) {
    engine::Log log;
    testing::TempDirectory temp;
    // The folder is only named here; making the shelf must not create it, and the first write
    // does.
    const auto shelf = FileShelf::in_folder(temp.path() / "ghosts", log);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "ghosts")) << "reading makes nothing";
    ASSERT_TRUE(shelf->write("one", "1"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "ghosts" / "one"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "ghosts" / "one.partial"));
}

TEST(FileShelfFolder, AWriteThatFailsIsLoggedAndKeepsTheFileAsItWas) {
    engine::Log log;
    engine::LogRecorder lines(log);
    testing::TempDirectory temp;
    const auto shelf = FileShelf::in_folder(temp.path(), log);
    ASSERT_TRUE(shelf->write("kept", "old"));
    // A folder where the temporary file would go: it cannot be made.
    std::filesystem::create_directory(temp.path() / "kept.partial");
    // A folder with something in it cannot be cleared away by a plain remove, so the temporary
    // file's place stays blocked.
    std::filesystem::create_directory(temp.path() / "kept.partial" / "blocker");
    EXPECT_FALSE(shelf->write("kept", "new"));
    // The write fails at "kept.partial", before "kept" itself is touched, so the old content must
    // still be whole.
    EXPECT_EQ(shelf->read("kept"), "old");
    EXPECT_TRUE(lines.contains((temp.path() / "kept").string() + " cannot be written"));
}

TEST(FileShelfFolder, AFileThatCannotBeReadIsLoggedAndReadsAsNothing) {
    engine::Log log;
    engine::LogRecorder lines(log);
    testing::TempDirectory temp;
    // The name exists but is a folder, which sets this apart from an absent file: the result is
    // the same empty value, but here an error must be logged.
    std::filesystem::create_directory(temp.path() / "a-folder");
    const auto shelf = FileShelf::in_folder(temp.path(), log);
    EXPECT_FALSE(shelf->read("a-folder").has_value());
    EXPECT_TRUE(lines.contains((temp.path() / "a-folder").string() + " cannot be read"));
}

}  // namespace
}  // namespace platform
