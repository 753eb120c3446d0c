/*
 * Holds the list of resource names against four things: what the catalog makes, what lies in the
 * resources folder, which font files are installed, and which names the source code puts in
 * quotes. listedNames supplies the list, and the extension of a name decides whether it is treated
 * as an image, a sound or a font. Images are decoded, sounds are checked by their header bytes,
 * and fonts are followed through an alias table. The scanner that finds names in source code has
 * its own test, because the last test relies on it.
 */
#include "tests/tools/assetgen/ResourceTestSupport.h"
#include "tools/assetgen/AssetCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

namespace {

using namespace resource_test;

// The engine's font aliases, as the game relies on them: no font file is shipped under these names.
const std::map<std::string, std::string> fontAliases = {
    {"SegoeUI.ttf", "DejaVuSans.ttf"},
    {"SegoeUI", "DejaVuSans.ttf"},
    {"SegoeUI-Semibold.ttf", "DejaVuSans-Bold.ttf"},
    {"CardCharacters.ttf", "DejaVuSans-Bold.ttf"},
};
// The font test reads from this fixed place, so it needs the DejaVu fonts installed there.
const std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";

// The listed images and sounds. Fonts are left out because they are aliased, not generated; a name
// without a known extension, such as "SegoeUI", counts as a font.
std::set<std::string> generatedNames() {
    std::set<std::string> names;
    for (const std::string& name : listedNames()) {
        if (!isFontName(name)) {
            names.insert(name);
        }
    }
    return names;
}

// Each byte goes through unsigned char first, or a value from 0x80 up could be sign-extended and
// spoil the higher bits. The bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller makes sure
// that four bytes exist at the offset.
std::uint32_t littleEndian32(const std::string& bytes, size_t offset) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 3])) << 24;
}

std::uint16_t littleEndian16(const std::string& bytes, size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// Checks a RIFF WAVE file chunk by chunk: 16-bit PCM mono at 44.1 kHz holding a short effect.
void expectShortWave(const std::string& name, const std::string& bytes) {
    // 44 bytes is the smallest usual layout: 12 for the RIFF header, 24 for the format chunk and 8
    // for the data chunk's header. A missing file reads as an empty string and stops here.
    ASSERT_GE(bytes.size(), 44u) << name;
    ASSERT_EQ(bytes.substr(0, 4), "RIFF") << name;
    ASSERT_EQ(bytes.substr(8, 4), "WAVE") << name;
    bool sawFormat = false;
    std::uint32_t dataBytes = 0;
    // Chunks start after "RIFF", the size and "WAVE". Each has a four-byte name and a four-byte
    // length before its body, so the loop needs eight bytes to go on.
    for (size_t offset = 12; offset + 8 <= bytes.size();) {
        std::string chunk = bytes.substr(offset, 4);
        std::uint32_t size = littleEndian32(bytes, offset + 4);
        ASSERT_LE(offset + 8 + size, bytes.size()) << name << ": chunk " << chunk << " runs past the end";
        if (chunk == "fmt ") {
            sawFormat = true;
            // The chunk body begins at offset + 8: format tag, then channels at +10, sample rate
            // at +12 and bits per sample at +22.
            EXPECT_EQ(littleEndian16(bytes, offset + 8), 1) << name << ": not PCM";
            EXPECT_EQ(littleEndian16(bytes, offset + 10), 1) << name << ": not mono";
            EXPECT_EQ(littleEndian32(bytes, offset + 12), 44100u) << name;
            EXPECT_EQ(littleEndian16(bytes, offset + 22), 16) << name;
        } else if (chunk == "data") {
            dataBytes = size;
        }
        // Chunk bodies are padded to an even length that the size field does not count: a size of
        // 5 moves on by 8 + 5 + 1 = 14.
        offset += 8 + size + (size & 1);
    }
    EXPECT_TRUE(sawFormat) << name;
    // Two bytes per mono sample, so a 0.07 second clip has about 6174 data bytes. With no data
    // chunk the length is 0 and the lower limit fails.
    double seconds = dataBytes / (2.0 * 44100.0);
    EXPECT_GT(seconds, 0.03) << name;
    EXPECT_LT(seconds, 2.5) << name;
}

// Checks that an MP3 starts straight with an MPEG-1 Layer III frame at 44.1 kHz (no tag in front).
void expectMp3(const std::string& name, const std::string& bytes) {
    ASSERT_GE(bytes.size(), 1000u) << name;
    auto byte = [&](size_t index) { return static_cast<unsigned char>(bytes[index]); };
    EXPECT_EQ(byte(0), 0xFF) << name;
    EXPECT_EQ(byte(1) & 0xE0, 0xE0) << name << ": no frame sync";
    // For a second byte of 0xFB, bits 3 and 4 give 3 and bits 1 and 2 give 1, the codes for MPEG-1
    // and Layer III.
    EXPECT_EQ((byte(1) >> 3) & 3, 3) << name << ": not MPEG-1";
    EXPECT_EQ((byte(1) >> 1) & 3, 1) << name << ": not Layer III";
    EXPECT_EQ((byte(2) >> 2) & 3, 0) << name << ": not 44.1 kHz";
}

TEST(ResourceNamesTest, ListHasEachNameOnce) {
    std::vector<std::string> names = listedNames();
    // An unreadable list comes back empty, and the tests that only loop over it would then pass
    // without checking anything.
    ASSERT_FALSE(names.empty()) << "cannot read " << namesFile();
    std::set<std::string> unique;
    for (const std::string& name : names) {
        EXPECT_TRUE(unique.insert(name).second) << name << " is listed twice";
        EXPECT_EQ(name.find_first_of(" \t"), std::string::npos) << "'" << name << "' has blanks";
    }
}

TEST(ResourceNamesTest, GeneratorMakesExactlyTheListedImagesAndSounds) {
    assetgen::Fonts fonts;
    // Building the catalog only records names and draw functions, so fonts that were never loaded
    // are enough here.
    assetgen::AssetCatalog catalog(fonts);
    std::set<std::string> made;
    for (const auto& image : catalog.images()) {
        EXPECT_TRUE(made.insert(image.name).second) << image.name << " is drawn twice";
    }
    for (const auto& sound : catalog.sounds()) {
        EXPECT_TRUE(made.insert(sound.name).second) << sound.name << " is made twice";
    }
    std::set<std::string> listed = generatedNames();
    for (const std::string& name : listed) {
        EXPECT_EQ(made.count(name), 1u) << name << " is listed but not generated";
    }
    for (const std::string& name : made) {
        EXPECT_EQ(listed.count(name), 1u) << name << " is generated but not listed";
    }
}

TEST(ResourceNamesTest, EveryListedImageDecodes) {
    for (const std::string& name : listedNames()) {
        if (!isImageName(name)) {
            continue;
        }
        Surface image = loadPng(resourcesFolder() / name);
        ASSERT_NE(image, nullptr) << name << " is missing from " << resourcesFolder()
                                  << " or does not decode";
        EXPECT_GT(cairo_image_surface_get_width(image.get()), 0) << name;
        EXPECT_GT(cairo_image_surface_get_height(image.get()), 0) << name;
    }
}

TEST(ResourceNamesTest, EveryListedSoundIsAPlayableClip) {
    for (const std::string& name : listedNames()) {
        if (!isSoundName(name)) {
            continue;
        }
        std::string bytes = readFile(resourcesFolder() / name);
        if (hasExtension(name, ".wav")) {
            expectShortWave(name, bytes);
        } else {
            expectMp3(name, bytes);
        }
    }
}

TEST(ResourceNamesTest, EveryListedFontResolvesToADejaVuFile) {
    for (const std::string& name : listedNames()) {
        if (!isFontName(name)) {
            continue;
        }
        auto alias = fontAliases.find(name);
        // Stops the test before the end iterator could be dereferenced below.
        ASSERT_NE(alias, fontAliases.end()) << name << " has no font alias";
        std::string bytes = readFile(fontFolder / alias->second);
        ASSERT_GE(bytes.size(), 4u) << fontFolder / alias->second << " is missing";
        // The explicit length is needed because the signature starts with a zero byte; without it
        // the string would end there and be empty.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x01\x00\x00", 4))
            << alias->second << " is not TrueType";
    }
}

TEST(ResourceNamesTest, ResourcesFolderHoldsOnlyListedFiles) {
    std::set<std::string> listed = generatedNames();
    // Looks at the top level only, so a subfolder shows up as an unlisted name. Files that are
    // missing are caught by the image and sound tests.
    for (const auto& entry : std::filesystem::directory_iterator(resourcesFolder())) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(listed.count(name), 1u) << "unexpected " << name << " in " << resourcesFolder();
    }
}

TEST(ResourceNamesTest, ScannerFindsResourceNamesInQuotes) {
    struct Case {
        const char* source;
        std::vector<std::string> expected;
    };
    // Covers several names on one line, formats, text that merely mentions an extension, kept
    // escapes, other file types, and quotes in comments and character literals, which must not
    // open a string.
    const Case cases[] = {
        {R"(createSprite("hand.png"); play("Button.mp3");)", {"hand.png", "Button.mp3"}},
        {R"(format("backdrop-%d.png", style) + "x.wav")", {"backdrop-%d.png", "x.wav"}},
        {R"(label("SegoeUI-Semibold.ttf", 30); log("png files: %d");)", {"SegoeUI-Semibold.ttf"}},
        {R"(text("say \"hi\".png"))", {R"(say \"hi\".png)"}},
        {R"(name("images-%d.plist"); name("card.jpg");)", {}},
        {"// \"old.png\" in a comment\nc = '\"'; f(\"new.png\");", {"new.png"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(quotedResourceNames(test.source), test.expected) << test.source;
    }
    const std::set<std::string> listed = {"backdrop-1.png", "backdrop-4.png", "hand.png"};
    EXPECT_TRUE(nameIsListed("backdrop-%d.png", listed));
    EXPECT_TRUE(nameIsListed("hand.png", listed));
    EXPECT_FALSE(nameIsListed("crow-%d.png", listed));
    EXPECT_FALSE(nameIsListed("hand-1.png", listed));
    // %d needs at least one digit, and digits only.
    EXPECT_FALSE(nameIsListed("backdrop-%d.png", {"backdrop-.png", "backdrop-x.png"}));
    // %s takes "backdrop" and %d takes "12".
    EXPECT_TRUE(nameIsListed("%s-%d.png", {"backdrop-12.png"}));
}

// Every file name the game and the framework put in quotes must be in the list (and so be generated
// or aliased). The check grows with the code: each new source file is scanned.
TEST(ResourceNamesTest, EveryNameInTheCodeIsListed) {
    // Fonts stay in this set, unlike in generatedNames, since source code names them too.
    std::set<std::string> listed;
    for (const std::string& name : listedNames()) {
        listed.insert(name);
    }
    for (const char* layer : {"Classes", "Quillkit"}) {
        std::filesystem::path folder = sourceFolder() / layer;
        if (!std::filesystem::exists(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            for (const std::string& name : quotedResourceNames(readFile(entry.path()))) {
                // A format passes once a single listed name fits it, so "crow-%d.png" is satisfied
                // by "crow-3.png" alone.
                EXPECT_TRUE(nameIsListed(name, listed))
                    << "\"" << name << "\" in " << entry.path() << " is not in " << namesFile();
            }
        }
    }
}

} // namespace
