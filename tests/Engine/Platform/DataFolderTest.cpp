/*
 * Checks which folder DataFolder::getPath chooses, that it creates the folder, and what it does
 * when it cannot. The choice depends on environment variables and on a process-wide override, so
 * the fixture saves and clears both before each test and puts them back afterwards. Paths are
 * placed under a temporary folder.
 */
#include "Engine/Platform/DataFolder.h"

#include "BuildSettings.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using engine::DataFolder;

// Saves the variables and the override that choose the folder, and restores them afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt and an empty one as an empty string, so
            // TearDown can restore the difference. The value is copied before unsetenv, which may
            // invalidate the pointer from getenv.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        _savedOverride = DataFolder::getOverride();
        // The override wins over all the variables, so it has to be cleared for them to have an
        // effect.
        DataFolder::setOverride("");
        _root = _temporary.path();
    }
    void TearDown() override {
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        DataFolder::setOverride(_savedOverride);
    }

    static constexpr const char* kVariables[] = {"QUILLKIT_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
    std::string _savedOverride;
    testing_support::TemporaryFolder _temporary;
    std::string _root;
};

TEST_F(DataFolderTest, ChoosesOverrideThenVariableThenXdgThenHome) {
    const std::string name = QUILLKIT_DATA_FOLDER_NAME;
    // Each step sets the next stronger source and leaves the weaker ones in place, so every new
    // result shows precedence and not just a lone setting.
    setenv("HOME", (_root + "/home").c_str(), 1);
    EXPECT_EQ(DataFolder::getPath(), _root + "/home/.local/share/" + name + "/");

    setenv("XDG_DATA_HOME", (_root + "/xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::getPath(), _root + "/xdg/" + name + "/");

    // This variable names the data folder itself: no application name is appended, and the slash
    // already at the end is not doubled.
    setenv("QUILLKIT_DATA_DIR", (_root + "/variable/").c_str(), 1);
    EXPECT_EQ(DataFolder::getPath(), _root + "/variable/");

    DataFolder::setOverride(_root + "/override");
    EXPECT_EQ(DataFolder::getPath(), _root + "/override/");

    DataFolder::setOverride("");
    EXPECT_EQ(DataFolder::getPath(), _root + "/variable/");
    // Asking for the path also created each folder. The explicit std::string items give the braced
    // list a single element type, which the loop needs.
    for (const std::string& folder :
         {"/home/.local/share/" + name, "/xdg/" + name, std::string("/variable"), std::string("/override")}) {
        EXPECT_TRUE(std::filesystem::is_directory(_root + folder)) << folder;
    }
}

TEST_F(DataFolderTest, IgnoresEmptyVariablesAndARelativeXdgDataHome) {
    setenv("HOME", (_root + "/home").c_str(), 1);
    setenv("QUILLKIT_DATA_DIR", "", 1);
    // The XDG rules require an absolute path, so a relative value counts as not set and HOME
    // decides.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DataFolder::getPath(), _root + "/home/.local/share/" QUILLKIT_DATA_FOLDER_NAME "/");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsLoggedAndStillReturned) {
    // A regular file as the parent makes creating the folder fail whatever rights the test runs
    // with.
    std::string blocker = _root + "/file";
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    DataFolder::setOverride(blocker + "/data");
    testing_support::LogCapture log;
    EXPECT_EQ(DataFolder::getPath(), blocker + "/data/");
    EXPECT_TRUE(log.contains("DataFolder: cannot create " + blocker + "/data")) << log.joined();
}

} // namespace
