#pragma once

// The real program run offscreen on a fresh data folder, on a screen fixed to 1080x1920 at 5.5 inches in a
// 540x960 window, and what it left in its store. Tests of the whole program derive their fixture from it.

#include "Support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

class EndToEndRun : public ::testing::Test {
protected:
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;

    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("end-to-end-") + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string path(const std::string& name) const { return (_folder / name).string(); }
    std::string dataFolder() const { return path("data"); }
    ProgramResult run(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"--data-dir", dataFolder(), "--window",
                                              "540x960",    "--screen",   "1080x1920@5.5"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runProgramWithLimit(TRESKO_PROGRAM, arguments, path("log.txt"), 120.0);
    }
    std::string store() const {
        std::ifstream input(_folder / "data" / "KeyValueStore.plist");
        std::stringstream text;
        text << input.rdbuf();
        return text.str();
    }
    // The value stored under a key: the line after its key line, blanks trimmed.
    std::string storedValue(const std::string& key) const {
        const std::string text = store();
        const std::string marker = "<key>" + key + "</key>";
        const size_t at = text.find(marker);
        if (at == std::string::npos) {
            return "";
        }
        const size_t begin = text.find('<', at + marker.size());
        const size_t end = text.find('\n', begin);
        return begin == std::string::npos ? "" : text.substr(begin, end - begin);
    }

    std::filesystem::path _folder;
};

} // namespace testing_support
