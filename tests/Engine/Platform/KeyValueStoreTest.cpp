/*
 * Runs the store against real files in a temporary folder: values go in through the typed setters,
 * flush() writes them, and a second store opened on the same path must read them back. Other tests
 * call the static parseDocument and writeDocument directly, or put hand-written text at the path
 * before a store opens it. Where log lines are checked, the LogCapture is created before the
 * action that may log. The last test forks a writer process, kills it while it works and checks
 * that the file holds one whole generation of values; storeGeneration defines a generation for
 * both the writer and the check.
 */
#include "Engine/Platform/KeyValueStore.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
using testing_support::LogCapture;

std::string readFile(const std::string& path) {
    return testing_support::TemporaryFolder::read(path);
}

// Binary mode keeps the bytes as given, and truncation replaces whatever an earlier round left at
// the path. The stream closes on return, so the content is in the file before a store opens it.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    output << content;
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = _temporary.path();
        _path = _temporary.file("store.plist");
    }

    // Files in the folder other than the store itself and its lock.
    std::vector<std::string> filesBesideTheStore() const {
        std::vector<std::string> names;
        // The iteration order is unspecified, so callers compare the number of names or sort what
        // they read through them.
        for (const auto& item : std::filesystem::directory_iterator(_folder)) {
            std::string name = item.path().filename().string();
            if (name != "store.plist" && name != "store.plist.lock") {
                names.push_back(name);
            }
        }
        return names;
    }

    testing_support::TemporaryFolder _temporary;
    std::string _folder;
    std::string _path;
};

// The first store lives in an inner scope and is gone before the second one opens the file, so the
// values can only come from disk. The comparisons are exact: the decimal text must carry enough
// digits to give back the same float or double.
TEST_F(KeyValueStoreTest, EveryKindRoundTripsThroughTheFile) {
    {
        KeyValueStore store(_path);
        store.setBoolForKey("on", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("lowest", std::numeric_limits<int>::min());
        store.setIntegerForKey("highest", std::numeric_limits<int>::max());
        store.setFloatForKey("tenth", 0.1f);
        // The smallest positive float, about 1.4e-45, turns into zero if the text is rounded or
        // the reader rejects subnormal numbers.
        store.setFloatForKey("tiny float", std::numeric_limits<float>::denorm_min());
        store.setDoubleForKey("third", 1.0 / 3.0);
        store.setDoubleForKey("negative zero", -0.0);
        store.setDoubleForKey("huge", std::numeric_limits<double>::max());
        store.setDoubleForKey("infinite", -std::numeric_limits<double>::infinity());
        store.setStringForKey("text", "Grüße, 日本 😀");
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store(_path);
    EXPECT_TRUE(store.getBoolForKey("on"));
    // The default is the opposite of the stored value, so a lost key would return true and fail
    // here.
    EXPECT_FALSE(store.getBoolForKey("off", true));
    EXPECT_EQ(store.getIntegerForKey("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getIntegerForKey("highest"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(store.getFloatForKey("tiny float"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getDoubleForKey("third"), 1.0 / 3.0);
    // -0.0 == 0.0 holds, so a plain comparison would not notice a lost sign. The default 1.0 has a
    // clear sign bit, which makes a missing key fail as well.
    EXPECT_TRUE(std::signbit(store.getDoubleForKey("negative zero", 1.0)));
    EXPECT_EQ(store.getDoubleForKey("huge"), std::numeric_limits<double>::max());
    EXPECT_EQ(store.getDoubleForKey("infinite"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.getStringForKey("text"), "Grüße, 日本 😀");
}

TEST_F(KeyValueStoreTest, MissingKeysAndAMissingFileGiveTheDefaults) {
    LogCapture log;
    KeyValueStore store(_path);
    EXPECT_TRUE(store.getBoolForKey("absent", true));
    EXPECT_EQ(store.getIntegerForKey("absent", -7), -7);
    EXPECT_EQ(store.getFloatForKey("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.getDoubleForKey("absent", 4.25), 4.25);
    EXPECT_EQ(store.getStringForKey("absent", "fallback"), "fallback");
    // A file that does not exist yet is a normal start and must not be logged as an error.
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(_path)) << "nothing changed, so nothing is written";
}

// Nothing is flushed here: the conversion rules are checked on the values held in memory. Only
// integers and reals convert into each other; a bool or a string never turns into a number.
TEST_F(KeyValueStoreTest, GettersOfAnotherKindGiveTheDefaultExceptBetweenNumbers) {
    KeyValueStore store(_path);
    store.setBoolForKey("bool", true);
    store.setIntegerForKey("integer", 42);
    store.setDoubleForKey("real", -3.75);
    store.setDoubleForKey("big real", 1e12);
    store.setDoubleForKey("nan", std::nan(""));
    store.setStringForKey("string", "12");

    EXPECT_EQ(store.getIntegerForKey("bool", -1), -1);
    EXPECT_EQ(store.getStringForKey("bool", "d"), "d");
    // 42 does not count as true: the getter falls back to its default, false.
    EXPECT_FALSE(store.getBoolForKey("integer"));
    EXPECT_EQ(store.getDoubleForKey("integer"), 42.0);
    EXPECT_EQ(store.getFloatForKey("integer"), 42.0f);
    EXPECT_EQ(store.getStringForKey("integer", "d"), "d");
    EXPECT_EQ(store.getIntegerForKey("real"), -3) << "a real is cut towards zero";
    EXPECT_EQ(store.getFloatForKey("real"), -3.75f);
    // 1e12 lies far above the largest int, 2147483647, so the getter gives the default instead of
    // a clamped or wrapped number.
    EXPECT_EQ(store.getIntegerForKey("big real", -1), -1) << "does not fit an int";
    EXPECT_EQ(store.getIntegerForKey("nan", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("string", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("string"));
}

// Each text is stored once as a value and once as a key, because both have to survive the XML.
// Texts that XML cannot carry unchanged must go through Base64.
TEST_F(KeyValueStoreTest, AnyTextRoundTripsAsKeyAndAsValue) {
    std::string longBytes(300 * 1024, '\0');
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char& byte : longBytes) {
        byte = static_cast<char>(random());
    }
    struct Case {
        // Names the case in failure traces, forms the key "value: name" and is also the value
        // stored under the text itself.
        const char* name;
        std::string text;
        // True if the writer is expected to use a string element, false if it must fall back to
        // Base64 in a data element.
        bool carriedAsXmlText;
    };
    // An XML parser turns a carriage return into a line feed, and XML 1.0 has no way to write most
    // control characters, so those cases may not travel as plain text. The embedded nul case
    // passes its length, 5, because a plain literal would end at the first nul.
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"one space", " ", true},
        {"outer spaces", "  inner  ", true},
        {"tab and line feeds", "\t\n\n", true},
        {"markup", "&amp; <a> \"q\" 'a' ]]> <![CDATA[x]]>", true},
        {"multilingual", "Grüße 日本 😀 \x7f", true},
        {"carriage return", "a\rb\r\n", false},
        {"control characters", "\x01\x02\x1b\x1f", false},
        {"embedded nul", std::string("\0mid\0", 5), false},
        {"invalid UTF-8", "\xff\xfe", false},
        {"overlong slash", "\xc0\xaf", false},
        {"lone surrogate", "\xed\xa0\x80", false},
        {"noncharacter U+FFFE", "\xef\xbf\xbe", false},
        {"cut sequence", "ok\xe6\x97", false},
        {"300 kB of random bytes", longBytes, false},
        {"300 kB of text", std::string(300 * 1024, 'x') + "end", true},
    };
    {
        KeyValueStore store(_path);
        for (const Case& item : cases) {
            store.setStringForKey(std::string("value: ") + item.name, item.text);
            // The texts must differ from each other, or a later case would overwrite the key of an
            // earlier one. The first case also makes the empty string a key.
            store.setStringForKey(item.text, item.name);
        }
        ASSERT_TRUE(store.flush());
    }
    std::string document = readFile(_path);
    std::string reason;
    // Parsing the file directly gives the reason for a rejection; a store would only move the file
    // aside and start empty.
    ASSERT_TRUE(KeyValueStore::parseDocument(document, &reason)) << reason;
    KeyValueStore store(_path);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The plain comparison inside EXPECT_TRUE keeps a failure from printing 300 kB of bytes.
        EXPECT_TRUE(store.getStringForKey(std::string("value: ") + item.name, "missing") == item.text);
        EXPECT_EQ(store.getStringForKey(item.text, "missing"), item.name);
        // A document with one entry and the harmless key "k" can only contain a data element
        // because of its value.
        KeyValueStore::Entries single{{"k", {KeyValueStore::Kind::String, item.text}}};
        bool asData = KeyValueStore::writeDocument(single).find("<data>") != std::string::npos;
        EXPECT_EQ(asData, !item.carriedAsXmlText);
    }
}

// Pins the output byte for byte. The entries are listed out of order and come out sorted by key,
// Bell before Count before Empty. The bell character forces Base64 in both places: the five bytes
// of the key become QmVsbAc= with an encoding attribute, and the single byte of the value becomes
// Bw==.
TEST_F(KeyValueStoreTest, TheDocumentIsAPropertyList) {
    KeyValueStore::Entries entries{
        {"Flag", {KeyValueStore::Kind::Bool, "true"}}, {"Count", {KeyValueStore::Kind::Integer, "-12"}},
        {"Half", {KeyValueStore::Kind::Real, "0.5"}},  {"Name", {KeyValueStore::Kind::String, "a < b"}},
        {"Empty", {KeyValueStore::Kind::String, ""}},  {"Bell\a", {KeyValueStore::Kind::String, "\a"}},
    };
    EXPECT_EQ(KeyValueStore::writeDocument(entries), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                                     "<plist version=\"1.0\">\n"
                                                     "\t<dict>\n"
                                                     "\t\t<key encoding=\"base64\">QmVsbAc=</key>\n"
                                                     "\t\t<data>Bw==</data>\n"
                                                     "\t\t<key>Count</key>\n"
                                                     "\t\t<integer>-12</integer>\n"
                                                     "\t\t<key>Empty</key>\n"
                                                     "\t\t<string />\n"
                                                     "\t\t<key>Flag</key>\n"
                                                     "\t\t<true />\n"
                                                     "\t\t<key>Half</key>\n"
                                                     "\t\t<real>0.5</real>\n"
                                                     "\t\t<key>Name</key>\n"
                                                     "\t\t<string>a &lt; b</string>\n"
                                                     "\t</dict>\n"
                                                     "</plist>\n");
}

// Covers forms the store's own writer does not produce in the document pinned above: blanks around
// a number, CDATA, wrapped Base64, a repeated key, a comment and an open and close tag for false.
TEST_F(KeyValueStoreTest, ReadsPropertyListsWrittenByOtherTools) {
    writeFile(_path, "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                     "  <key>Spaced</key> <integer> 17 </integer>\n"
                     "  <key>Section</key><string><![CDATA[a<b]]> and more</string>\n"
                     "  <key>Wrapped</key><data>\n  SGVs\n  bG8=\n</data>\n"
                     "  <key>Twice</key><string>first</string>\n"
                     "  <key>Twice</key><string>last</string>\n"
                     "  <key>Padded</key><string>  </string>\n"
                     "  <!-- a comment --><key>Off</key><false></false>\n"
                     "</dict></plist>\n");
    LogCapture log;
    KeyValueStore store(_path);
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_EQ(store.getIntegerForKey("Spaced"), 17);
    EXPECT_EQ(store.getStringForKey("Section"), "a<b and more");
    // The line breaks and indents inside the Base64 text are skipped.
    EXPECT_EQ(store.getStringForKey("Wrapped"), "Hello");
    // For a repeated key the last value wins.
    EXPECT_EQ(store.getStringForKey("Twice"), "last");
    // Blanks are trimmed around numbers, but in a string they are content, even if there is
    // nothing else.
    EXPECT_EQ(store.getStringForKey("Padded"), "  ");
    EXPECT_FALSE(store.getBoolForKey("Off", true));
}

// Each case must give one log line with its reason, an untouched copy under another name and a
// store that works on from empty.
TEST_F(KeyValueStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = KeyValueStore::writeDocument({{"Kept", {KeyValueStore::Kind::Integer, "5"}}});
    struct Case {
        const char* name;
        std::string content;
        // A fragment the log line must contain, so that a file rejected for the wrong reason fails
        // the test.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty file", "", "XML error"},
        {"not XML", "SoundOff=true", "XML error"},
        {"cut short", valid.substr(0, valid.size() / 2), "XML error"},
        {"other document", "<settings><dict/></settings>", "not a property list"},
        {"no dictionary", "<plist version=\"1.0\"></plist>", "holds no <dict>"},
        {"two dictionaries", "<plist><dict/><dict/></plist>", "exactly one <dict>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"bad integer", "<plist><dict><key>a</key><integer>12x</integer></dict></plist>", "integer \"12x\""},
        {"bad real", "<plist><dict><key>a</key><real>half</real></dict></plist>", "real \"half\""},
        {"bad data", "<plist><dict><key>a</key><data>@@@</data></dict></plist>", "not Base64"},
        {"bad key encoding", "<plist><dict><key encoding=\"hex\">61</key><true/></dict></plist>", "encoding"},
        {"nested value", "<plist><dict><key>a</key><array/></dict></plist>", "unsupported value <array>"},
        {"loose text", "<plist><dict>text<key>a</key><true/></dict></plist>", "loose text"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        writeFile(_path, item.content);
        LogCapture log;
        KeyValueStore store(_path);
        // The default must come back even for the cut file, which was made from a document holding
        // Kept = 5.
        EXPECT_EQ(store.getIntegerForKey("Kept", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u) << log.joined();
        EXPECT_NE(log.lines()[0].find("KeyValueStore: cannot read " + _path), std::string::npos)
            << log.joined();
        EXPECT_NE(log.lines()[0].find(item.reason), std::string::npos) << log.joined();
        EXPECT_NE(log.lines()[0].find("kept it as " + _path + ".damaged-"), std::string::npos)
            << log.joined();
        // The damaged file is moved, not copied, so the next flush cannot overwrite the only copy.
        EXPECT_FALSE(std::filesystem::exists(_path));
        std::vector<std::string> aside = filesBesideTheStore();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(_folder + "/" + aside[0]), item.content);

        store.setIntegerForKey("Kept", 6);
        ASSERT_TRUE(store.flush());
        // The new file must be readable, which shows that the damage did not carry over into it.
        EXPECT_EQ(KeyValueStore(_path).getIntegerForKey("Kept"), 6);
        // The copy is removed so that the next case again finds exactly one file beside the store.
        std::filesystem::remove(_folder + "/" + aside[0]);
    }
}

// Opening the first store frees the path, so the second write creates a new damaged file right
// afterwards. Names built from the time alone could collide, and the second copy would then
// replace the first.
TEST_F(KeyValueStoreTest, TwoDamagedFilesInTheSameSecondAreBothKept) {
    LogCapture log;
    writeFile(_path, "first damage");
    KeyValueStore first(_path);
    writeFile(_path, "second damage");
    KeyValueStore second(_path);
    std::vector<std::string> aside = filesBesideTheStore();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const std::string& name : aside) {
        contents.push_back(readFile(_folder + "/" + name));
    }
    // Sorting the contents makes the comparison independent of the directory order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
    EXPECT_EQ(log.count("kept it as"), 2) << log.joined();
}

TEST_F(KeyValueStoreTest, AFailedFlushReportsFalseAndKeepsTheValues) {
    // The parent folder does not exist, so the flush cannot create its file there.
    KeyValueStore store(_folder + "/missing-folder/store.plist");
    store.setStringForKey("Name", "kept");
    // Starts after the constructor, so only lines from the later calls are checked.
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("KeyValueStore: cannot write " + _folder + "/missing-folder/store.plist"))
        << log.joined();
    EXPECT_EQ(store.getStringForKey("Name"), "kept");

    // The same store flushes again without any new setter call: a failed flush must leave the
    // change marked as unwritten, or this second flush would have nothing to do.
    std::filesystem::create_directory(_folder + "/missing-folder");
    EXPECT_TRUE(store.flush()) << "the values are still waiting to be written";
    EXPECT_EQ(KeyValueStore(_folder + "/missing-folder/store.plist").getStringForKey("Name"), "kept");
}

TEST_F(KeyValueStoreTest, ReloadDropsUnflushedChangesAndSetFilePathSwitchesFiles) {
    KeyValueStore store(_path);
    store.setIntegerForKey("Count", 1);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("Count", 2);
    // The file still holds 1, so the unflushed 2 is lost.
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("Count"), 1);

    std::string otherPath = _folder + "/other.plist";
    store.setFilePath(otherPath);
    EXPECT_EQ(store.getFilePath(), otherPath);
    // The other file does not exist yet, and no value of the first file may stay behind after the
    // switch.
    EXPECT_EQ(store.getIntegerForKey("Count", -1), -1);
    store.setIntegerForKey("Count", 3);
    ASSERT_TRUE(store.flush());
    // The flush after the switch went to the new path alone, so the first file still holds 1.
    EXPECT_EQ(KeyValueStore(_path).getIntegerForKey("Count"), 1);
    EXPECT_EQ(KeyValueStore(otherPath).getIntegerForKey("Count"), 3);
}

// The values a writer stores for one generation: every key changes with it, so a file that mixed two
// writes would not agree with itself.
void storeGeneration(KeyValueStore& store, int generation) {
    // For generation 7 this stores 7, true, 3.5, 1.75 and the text. Halves and quarters of such
    // small integers are exact in binary, so they can be compared for equality.
    store.setIntegerForKey("generation", generation);
    store.setBoolForKey("odd", generation % 2 == 1);
    store.setDoubleForKey("half", generation / 2.0);
    store.setFloatForKey("quarter", generation * 0.25f);
    std::string text;
    // Whole phrases are added until the text has at least 60000 bytes: generation 7 adds 14 bytes
    // at a time and ends at 60004. The large value makes a write long enough to be cut in the
    // middle.
    while (text.size() < 60000) {
        text += "generation " + std::to_string(generation) + "; ";
    }
    store.setStringForKey("text", text);
    // The control characters put a Base64 key and a Base64 value into each generation too.
    store.setStringForKey("control \x01 key", "value \x02 " + std::to_string(generation));
}

// Builds the same generation in a second store that is never flushed and serves only as the source
// of the expected texts. The defaults differ from the expected values, so a missing key fails.
void expectGeneration(const KeyValueStore& store, int generation) {
    KeyValueStore expected("/nonexistent/expected.plist");
    storeGeneration(expected, generation);
    EXPECT_EQ(store.getIntegerForKey("generation", -1), generation);
    EXPECT_EQ(store.getBoolForKey("odd", generation % 2 == 0), generation % 2 == 1);
    EXPECT_EQ(store.getDoubleForKey("half", -1), generation / 2.0);
    EXPECT_EQ(store.getFloatForKey("quarter", -1), generation * 0.25f);
    EXPECT_TRUE(store.getStringForKey("text") == expected.getStringForKey("text"));
    EXPECT_EQ(store.getStringForKey("control \x01 key"), expected.getStringForKey("control \x01 key"));
}

// Writes generation after generation until killed; before each flush it announces the generation on the
// pipe, so the parent knows which write may have been cut.
[[noreturn]] void runWriter(const std::string& path, int announceDescriptor, pid_t parent) {
    // Has the kernel kill the writer if the test process dies, so it does not run on alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come. By now the
    // process would have another parent, which the comparison with the id taken before fork()
    // reveals.
    if (getppid() != parent) {
        // _exit skips the destructors and exit handlers copied from the test process. The codes 3
        // to 6 tell the parent which check ended the writer.
        _exit(3);
    }
    KeyValueStore store(path);
    // Goes on from what the file holds, so the numbers rise across all the writers of the test.
    int generation = store.getIntegerForKey("generation", -1);
    for (int round = 0; round < 100000; ++round) {
        ++generation;
        storeGeneration(store, generation);
        // The number is sent before the flush starts, so the file can be at most one generation
        // behind the last announcement. A write this small to a pipe is atomic, so a kill leaves
        // no half number.
        if (write(announceDescriptor, &generation, sizeof generation) != sizeof generation) {
            _exit(4);
        }
        if (!store.flush()) {
            _exit(5);
        }
    }
    _exit(6);
}

TEST_F(KeyValueStoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValues) {
    {
        // Generation 0 is written without any kill, so even the first writer has a complete file
        // to start from.
        KeyValueStore store(_path);
        storeGeneration(store, 0);
        ASSERT_TRUE(store.flush());
    }
    // The seed fixes the waits and delays, but the exact moment of each kill still depends on
    // scheduling.
    std::mt19937 random(20240611);
    // The newest generation read back so far. A later round may not find an older one.
    int confirmed = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t parent = getpid();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            runWriter(_path, pipeEnds[1], parent);
        }
        // The parent must give up its copy of the write end, or the draining loop below would
        // never see the end of the pipe.
        close(pipeEnds[1]);

        // Let the writer get a random number of flushes under way, then kill it a random moment later.
        int waitFor = std::uniform_int_distribution<int>(1, 3)(random);
        int announced = confirmed;
        for (int seen = 0; seen < waitFor; ++seen) {
            ASSERT_EQ(read(pipeEnds[0], &announced, sizeof announced),
                      static_cast<ssize_t>(sizeof announced));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting here makes sure that the writer is gone before the file is opened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A writer that exited by itself ran into one of its own checks, and its exit code says
        // which.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);
        int next;
        // The writer may have announced more generations during the sleep. Reading until the pipe
        // ends finds the last one.
        while (read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
            announced = next;
        }
        close(pipeEnds[0]);

        // The flush of the last announced generation may or may not have finished; the one before had.
        LogCapture log;
        KeyValueStore store(_path);
        // A log line here would mean that the store found a damaged file, which no kill may cause.
        ASSERT_TRUE(log.lines().empty()) << log.joined();
        int generation = store.getIntegerForKey("generation", -1);
        // With 12 announced last, the file must hold 11 or 12: the writer sends 12 only after the
        // flush of 11 returned true.
        ASSERT_TRUE(generation == announced || generation == announced - 1)
            << "generation " << generation << ", last announced " << announced;
        ASSERT_GE(generation, confirmed);
        expectGeneration(store, generation);
        // Failed EXPECT checks in expectGeneration do not leave this test, so it stops here
        // instead of repeating them for the remaining kills.
        if (HasFailure()) {
            return;
        }
        confirmed = generation;
    }
    // After 200 kills this also shows that cut temporary files do not pile up.
    EXPECT_TRUE(filesBesideTheStore().size() <= 1u) << "at most the cut temporary file is left";
}

} // namespace
