/*
 * Checks how DurableFile replaces a file through a temporary one and a rename, and how it reports
 * failures. An Outcome tells whether the file was replaced and, on failure, names the step and its
 * errno value. The tests also cover the helpers that find a path's folder, sync a folder and read
 * a whole file.
 */
#include "Engine/Platform/DurableFile.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

using engine::DurableFile;
using testing_support::TemporaryFolder;

TEST(DurableFileTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    std::string path = folder.write("data.txt", "old content that is longer");
    // The explicit length of 9 keeps the zero byte; without it the string would stop after "new".
    // The old content is longer, so a leftover tail would show.
    DurableFile::Outcome outcome = DurableFile::replace(path, std::string("new\0bytes", 9), 0600);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(outcome.replaced);
    EXPECT_EQ(outcome.step, nullptr);
    EXPECT_EQ(TemporaryFolder::read(path), std::string("new\0bytes", 9));
    EXPECT_FALSE(std::filesystem::exists(DurableFile::temporaryPathFor(path)));
}

TEST(DurableFileTest, ANewFileGetsTheGivenMode) {
    TemporaryFolder folder;
    std::string path = folder.file("private.txt");
    ASSERT_TRUE(DurableFile::replace(path, "secret", 0600).succeeded());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the bits for group and others are checked, as the file must not be open to them.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(TemporaryFolder::read(path), "secret");
}

TEST(DurableFileTest, AFailedStepNamesItselfAndKeepsTheOldFile) {
    TemporaryFolder folder;
    std::string missingFolder = folder.file("no-such-folder/data.txt");
    DurableFile::Outcome outcome = DurableFile::replace(missingFolder, "x", 0644);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_FALSE(outcome.replaced);
    // The folder is missing, so the temporary file beside the target cannot be opened and no later
    // step is reached.
    EXPECT_STREQ(outcome.step, "open");
    EXPECT_EQ(outcome.error, ENOENT);

    // A folder where the file should be: the temporary is written, the rename fails and is undone.
    std::string occupied = folder.file("occupied");
    std::filesystem::create_directory(occupied);
    std::filesystem::create_directory(occupied + "/inside");
    outcome = DurableFile::replace(occupied, "x", 0644);
    EXPECT_STREQ(outcome.step, "rename");
    EXPECT_FALSE(outcome.replaced);
    // Only a nonzero error is asked for, because which errno a rename onto a folder gives can vary
    // between systems.
    EXPECT_NE(outcome.error, 0);
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_FALSE(std::filesystem::exists(DurableFile::temporaryPathFor(occupied)));
}

TEST(DurableFileTest, FolderOfAPath) {
    // A bare name lies in ".", and a file in the root keeps "/" rather than an empty folder. For
    // "a/" everything before the last slash counts, giving "a".
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"name.txt", "."}, {"/name.txt", "/"}, {"/a/b/name.txt", "/a/b"}, {"a/name.txt", "a"}, {"a/", "a"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DurableFile::folderOf(item.path), item.folder) << item.path;
    }
}

TEST(DurableFileTest, SyncingAFolderThatDoesNotExistFails) {
    TemporaryFolder folder;
    EXPECT_EQ(DurableFile::syncFolder(folder.path()), 0);
    // The result is the errno value itself, with 0 for success.
    EXPECT_EQ(DurableFile::syncFolder(folder.file("absent")), ENOENT);
}

TEST(DurableFileTest, ReadAllGivesTheWholeFileOrTheErrorWithNothingRead) {
    TemporaryFolder folder;
    std::string large(200000, 'x');
    // The zero near the start would cut the content to one character if it were handled as a C
    // string.
    large[1] = '\0';
    std::string path = folder.write("large.bin", large);
    std::string content = "stale";
    EXPECT_EQ(DurableFile::readAll(path, content), 0);
    EXPECT_EQ(content, large);

    // The old text must vanish on failure too, so a caller cannot mistake it for the file's
    // content.
    content = "stale";
    EXPECT_EQ(DurableFile::readAll(folder.file("absent"), content), ENOENT);
    EXPECT_TRUE(content.empty());
}

} // namespace
