/*
 * Checks FileUtils in three areas: finding files through search paths, reading whole files, and
 * turning property lists into Value containers and back. The fixture points the shared FileUtils
 * instance at a temporary folder, so a bare file name written there is found by the lookups.
 * Reading failures give an empty result plus a log line, so LogCapture is what tells one cause
 * from another.
 */
#include "Engine/Platform/FileUtils.h"

#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// FileUtils is a singleton, so the search paths are saved before each test and restored after it.
// Otherwise later tests would search a folder that has been deleted.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = files()->getSearchPaths();
        files()->setSearchPaths({_folder.path()});
    }
    void TearDown() override { files()->setSearchPaths(_savedPaths); }

    static FileUtils* files() { return FileUtils::getInstance(); }

    testing_support::TemporaryFolder _folder;
    std::vector<std::string> _savedPaths;
};

// Covers each kind of element the reader is tested with, an escaped ampersand, an integer too
// large for 32 bits, nested containers and a last key that has no value.
const char* const kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>Tresko &amp; co</string>
    <key>count</key><integer>42</integer>
    <key>big</key><integer>9999999999</integer>
    <key>ratio</key><real>0.75</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>list</key><array><string>a</string><integer>1</integer><dict><key>x</key><string>y</string></dict></array>
    <key>dangling</key>
</dict>
</plist>)";

TEST_F(FileUtilsTest, DefaultResourceFolderComesFromTheEnvironment) {
    const char* configured = std::getenv("QUILLKIT_RESOURCES_DIR");
    ASSERT_NE(configured, nullptr) << "CTest sets QUILLKIT_RESOURCES_DIR";
    EXPECT_EQ(files()->getDefaultResourceRootPath(), configured);
    // SetUp has already replaced the search paths, so the original first one is read from the
    // saved copy.
    EXPECT_EQ(_savedPaths.front(), configured);
}

TEST_F(FileUtilsTest, FullPathLooksThroughTheSearchPathsInOrder) {
    testing_support::TemporaryFolder second;
    second.write("both.txt", "second");
    second.write("only-second.txt", "x");
    std::string first = _folder.write("both.txt", "first");
    // The added path goes behind the fixture's folder, so "both.txt" is found in the first folder
    // and "only-second.txt" falls through to this one.
    files()->addSearchPath(second.path());
    std::filesystem::create_directory(_folder.file("folder"));

    EXPECT_EQ(files()->fullPathForFilename("both.txt"), first);
    EXPECT_EQ(files()->fullPathForFilename("only-second.txt"), second.file("only-second.txt"));
    // An absolute path is returned as it stands if the file exists, and gives an empty string if
    // it does not. A folder does not count as a file.
    EXPECT_EQ(files()->fullPathForFilename(first), first);
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(_folder.file("missing.txt")), "");
    EXPECT_EQ(files()->fullPathForFilename("folder"), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    EXPECT_TRUE(files()->isFileExist("both.txt"));
    EXPECT_FALSE(files()->isFileExist("missing.txt"));
}

TEST_F(FileUtilsTest, AFolderGivenRelativeGivesPathsThatReadBackAsTheSameFile) {
    const std::string written = _folder.write("picture.png", "bytes");
    // The path is relative to the current directory of the process.
    const std::string relative = std::filesystem::relative(_folder.path()).string();
    ASSERT_NE(relative.front(), '/');
    for (bool added : {false, true}) {
        SCOPED_TRACE(added ? "added" : "set");
        if (added) {
            // The list is emptied first, so the file can only be found through the path that
            // addSearchPath adds.
            files()->setSearchPaths({});
            files()->addSearchPath(relative);
        } else {
            files()->setSearchPaths({relative});
        }
        const std::string full = files()->fullPathForFilename("picture.png");
        // Compares the files themselves rather than their names, since the two paths may be
        // spelled differently.
        EXPECT_TRUE(std::filesystem::equivalent(full, written));
        // The result must be absolute: a relative one would be looked up under the search paths
        // again when it is read on the next line.
        EXPECT_EQ(full.front(), '/');
        EXPECT_EQ(files()->getStringFromFile(full), "bytes");
    }
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // The length of 4 keeps the zero byte in the middle, and 0xFF catches any treatment of the
    // content as text.
    std::string bytes("a\0b\xFF", 4);
    _folder.write("bytes.bin", bytes);
    EXPECT_EQ(files()->getStringFromFile("bytes.bin"), bytes);
    EXPECT_EQ(files()->getDataFromFile("bytes.bin"), (std::vector<unsigned char>{'a', 0, 'b', 0xFF}));
    _folder.write("empty.txt", "");
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResultsAndALogLine) {
    testing_support::LogCapture capture;
    EXPECT_EQ(files()->getStringFromFile("absent.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("absent.txt").empty());
    EXPECT_TRUE(files()->getValueMapFromFile("absent.plist").empty());
    EXPECT_TRUE(files()->getValueVectorFromFile("absent.plist").empty());
    // The prefix ends at the dot so that it matches both absent.txt and absent.plist, one line for
    // each of the four calls.
    EXPECT_EQ(capture.count("FileUtils: file not found: absent."), 4) << capture.joined();
}

TEST_F(FileUtilsTest, ReadsAPropertyListMap) {
    _folder.write("sample.plist", kSample);
    ValueMap map = files()->getValueMapFromFile("sample.plist");
    EXPECT_EQ(map["name"], Value("Tresko & co"));
    EXPECT_EQ(map["count"], Value(42));
    // 9999999999 is beyond the 32-bit maximum of 2147483647, so it is expected as a double instead
    // of an int.
    EXPECT_EQ(map["big"], Value(9999999999.0));
    EXPECT_EQ(map["ratio"], Value(0.75));
    EXPECT_EQ(map["on"], Value(true));
    EXPECT_EQ(map["off"], Value(false));
    EXPECT_EQ(map["list"].asString(), "[a, 1, {x: y}]");
    // count does not insert a missing key, whereas operator[] would. Eight keys minus the one
    // without a value leave the seven expected below.
    EXPECT_EQ(map.count("dangling"), 0u);
    EXPECT_EQ(map.size(), 7u);
}

TEST_F(FileUtilsTest, ReadsAPropertyListArray) {
    // Neither the XML declaration nor the DOCTYPE is required.
    _folder.write("list.plist", "<plist><array><string>one</string><real>2.5</real><true/></array></plist>");
    ValueVector list = files()->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value("one"));
    EXPECT_EQ(list[1], Value(2.5));
    EXPECT_EQ(list[2], Value(true));
}

// Builds 1000 dictionaries that are opened and never closed, so the parser meets the end of the
// text deep inside them.
std::string unterminatedNesting() {
    std::string text = "<plist>";
    for (int i = 0; i < 1000; ++i) {
        text += "<dict><key>k</key>";
    }
    return text;
}

TEST_F(FileUtilsTest, DamagedPropertyListsGiveEmptyResultsAndALogLine) {
    struct Case {
        std::string text;
        const char* logged;
    };
    // The log line separates the causes: broken XML, no text at all, a plist element without
    // content, and a valid list whose top element is an array where a dictionary is wanted.
    const Case cases[] = {
        {"<plist><dict><key>a</key><string>b</string>",
         "FileUtils: cannot parse property list damaged.plist"},
        {"not xml at all <<<", "FileUtils: cannot parse property list damaged.plist"},
        {"", "FileUtils: empty property list: damaged.plist"},
        {"<plist></plist>", "FileUtils: property list has no content: damaged.plist"},
        {"<plist><array/></plist>", "FileUtils: property list is not a dictionary: damaged.plist"},
        {unterminatedNesting(), "FileUtils: cannot parse property list damaged.plist"},
    };
    for (const Case& c : cases) {
        _folder.write("damaged.plist", c.text);
        // A new capture in each round keeps the line of an earlier case from satisfying a later
        // one.
        testing_support::LogCapture capture;
        EXPECT_TRUE(files()->getValueMapFromFile("damaged.plist").empty());
        // Only the first 40 characters are printed, because the nested case is about 18000 long.
        EXPECT_TRUE(capture.contains(c.logged)) << c.text.substr(0, 40) << "\n" << capture.joined();
    }
}

// Every array is closed here, so the text is well formed and depth is the only ground for refusing
// it. A reader that recursed through all 100000 levels could run out of stack.
TEST_F(FileUtilsTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep = "<plist>";
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 100000; ++i) {
        deep += "</array>";
    }
    deep += "</plist>";
    testing_support::LogCapture capture;
    EXPECT_TRUE(files()->getValueVectorFromData(deep.data(), deep.size(), "deep").empty());
    EXPECT_TRUE(capture.contains("FileUtils: property list nested too deeply: deep")) << capture.joined();
}

TEST_F(FileUtilsTest, WrittenMapReadsBackTheSame) {
    // "text" holds characters that XML must escape, and "nothing" holds an empty Value, which is
    // not expected back.
    ValueMap map{
        {"text", Value("a <b> & \"c\"")},
        {"number", Value(-7)},
        {"half", Value(0.5f)},
        {"flag", Value(false)},
        {"nested", Value(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}})},
        {"nothing", Value()},
    };
    std::string path = _folder.file("out.plist");
    ASSERT_TRUE(files()->writeValueMapToFile(map, path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    ValueMap back = files()->getValueMapFromFile(path);
    map.erase("nothing");
    // 0.5 is exact in both float and double, so only the type changes on the way through the file,
    // not the number.
    map["half"] = Value(0.5); // reals read back as doubles
    EXPECT_EQ(back, map);
    std::string text = testing_support::TemporaryFolder::read(path);
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<key>flag</key>"), std::string::npos);
}

TEST_F(FileUtilsTest, FailedWriteReportsFalseAndKeepsTheOldFile) {
    testing_support::LogCapture capture;
    EXPECT_FALSE(files()->writeValueMapToFile({}, _folder.file("no-such-folder/out.plist")));
    EXPECT_TRUE(capture.contains("FileUtils: cannot write")) << capture.joined();

    std::string path = _folder.write("kept.plist", "old");
    std::filesystem::create_directory(path + ".tmp"); // the temporary cannot be opened
    EXPECT_FALSE(files()->writeValueMapToFile({{"a", Value(1)}}, path));
    // A write that cannot open its temporary file never touches the target.
    EXPECT_EQ(testing_support::TemporaryFolder::read(path), "old");
}

TEST_F(FileUtilsTest, ReadsFromMemory) {
    const char text[] = "<plist><dict><key>k</key><integer>5</integer></dict></plist>";
    // Subtracting 1 leaves out the literal's terminating zero, which is not part of the document.
    ValueMap map = files()->getValueMapFromData(text, sizeof(text) - 1);
    EXPECT_EQ(map["k"], Value(5));
    testing_support::LogCapture capture;
    // A null pointer is treated as empty input even with a length of 10. No name was given, so the
    // log calls it "data".
    EXPECT_TRUE(files()->getValueMapFromData(nullptr, 10).empty());
    EXPECT_TRUE(capture.contains("FileUtils: empty property list: data"));
}

} // namespace
