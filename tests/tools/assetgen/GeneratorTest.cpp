/*
 * Runs the asset generator as a command and checks what it writes, what it clears away and how it
 * reports failure. Tests that need files on disk work under a scratch folder, call runGenerator,
 * then look at its result, the captured error text and the files left behind. The first test
 * reduces whole folders to maps from file name to digest, so that two runs and the build's own
 * folder can be compared entry by entry.
 */
#include "Support/TemporaryFolder.h"
#include "tests/tools/assetgen/ResourceTestSupport.h"
#include "tools/assetgen/Process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace {

using namespace resource_test;

// A fresh folder under the test's temporary directory, removed at the end of the test.
class ScratchFolder : public testing_support::TemporaryFolder {
public:
    ScratchFolder() : TemporaryFolder("assetgen", testing::TempDir()) {}
    std::filesystem::path path() const { return location(); }
};

struct FileDigest {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileDigest&) const = default;
};

// FNV-1a over the whole file: enough to tell any two different outputs apart in this comparison.
FileDigest digest(const std::filesystem::path& path) {
    std::string bytes = readFile(path);
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return {bytes.size(), hash};
}

// Keys are paths relative to the folder, so folders in different places compare equal. The output
// has to be flat: a subfolder counts as a failure, though the files inside it are still digested.
std::map<std::string, FileDigest> digestFolder(const std::filesystem::path& folder) {
    std::map<std::string, FileDigest> digests;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            digests[std::filesystem::relative(entry.path(), folder).string()] = digest(entry.path());
        } else if (!entry.is_directory()) {
            ADD_FAILURE() << "unexpected entry " << entry.path();
        } else {
            ADD_FAILURE() << "leftover folder " << entry.path();
        }
    }
    return digests;
}

// Returns what Process::run reports. The text in error is dropped; the tests look for messages in
// errorOutput.
bool runGenerator(const std::vector<std::string>& arguments, std::string& errorOutput) {
    std::vector<std::string> command{ASSETGEN_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string error;
    bool ok = assetgen::Process::run(command, error, &errorOutput);
    return ok;
}

TEST(GeneratorTest, TwoRunsWriteTheSameBytesAsTheBuild) {
    ScratchFolder first;
    ScratchFolder second;
    std::string errorOutput;
    ASSERT_TRUE(runGenerator({(first.path() / "Resources").string()}, errorOutput)) << errorOutput;
    // The first run gives no job count and this one asks for a single job, so the comparison also
    // covers that difference.
    ASSERT_TRUE(runGenerator({"--jobs", "1", (second.path() / "Resources").string()}, errorOutput))
        << errorOutput;

    std::map<std::string, FileDigest> firstRun = digestFolder(first.path() / "Resources");
    std::map<std::string, FileDigest> secondRun = digestFolder(second.path() / "Resources");
    std::map<std::string, FileDigest> build = digestFolder(resourcesFolder());
    ASSERT_FALSE(firstRun.empty());
    for (const auto& [name, fileDigest] : firstRun) {
        EXPECT_EQ(secondRun.count(name), 1u) << name << " is missing from the second run";
        // operator[] adds a zero digest for a missing name. It cannot equal a real one, since even
        // an empty file keeps the non-zero starting hash.
        EXPECT_TRUE(secondRun[name] == fileDigest) << name << " differs between two runs";
        EXPECT_TRUE(build[name] == fileDigest) << name << " differs from the build's Resources folder";
    }
    // Missing names were added by the loop, so a larger size means extra files: {a, b} against {a,
    // c} ends as 2 against 3.
    EXPECT_EQ(secondRun.size(), firstRun.size());
    EXPECT_EQ(build.size(), firstRun.size());
}

TEST(GeneratorTest, ClearsWhatAnInterruptedRunLeftBehind) {
    ScratchFolder scratch;
    const std::filesystem::path output = scratch.path() / "Resources";
    // The two streams below sit in their own braces so that both files are closed before the
    // generator starts.
    std::filesystem::create_directories(output / ".assetgen-4242");
    { std::ofstream(output / ".assetgen-4242" / "Button.mp3.wav") << "half"; }
    { std::ofstream(output / "hand.png.part-4242") << "half"; }
    std::string errorOutput;
    ASSERT_TRUE(runGenerator({output.string()}, errorOutput)) << errorOutput;
    EXPECT_FALSE(std::filesystem::exists(output / ".assetgen-4242"));
    EXPECT_FALSE(std::filesystem::exists(output / "hand.png.part-4242"));
    EXPECT_TRUE(loadPng(output / "hand.png") != nullptr);
}

TEST(GeneratorTest, FailsClearlyWithoutItsFonts) {
    ScratchFolder scratch;
    std::string errorOutput;
    EXPECT_FALSE(runGenerator(
        {"--font-dir", (scratch.path() / "no-fonts").string(), (scratch.path() / "out").string()},
        errorOutput));
    EXPECT_NE(errorOutput.find("assetgen: cannot load the font"), std::string::npos) << errorOutput;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out"));
}

TEST(GeneratorTest, FailsClearlyWhenTheFolderCannotBeMade) {
    ScratchFolder scratch;
    // A path below a regular file can never become a folder, whatever rights the user has.
    const std::filesystem::path blocker = scratch.path() / "file";
    { std::ofstream(blocker) << "not a folder"; }
    std::string errorOutput;
    EXPECT_FALSE(runGenerator({(blocker / "Resources").string()}, errorOutput));
    EXPECT_NE(errorOutput.find("assetgen: cannot create"), std::string::npos) << errorOutput;
}

TEST(GeneratorTest, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
    };
    // In order: no folder given, a job count of zero, an unknown option, and two folders.
    const Case cases[] = {{{}}, {{"--jobs", "0", "out"}}, {{"--colour", "out"}}, {{"one", "two"}}};
    for (const Case& test : cases) {
        std::string errorOutput;
        EXPECT_FALSE(runGenerator(test.arguments, errorOutput));
        EXPECT_NE(errorOutput.find("usage: assetgen"), std::string::npos) << errorOutput;
    }
}

} // namespace
