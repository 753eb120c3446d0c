/*
 * Keeps typed values in a map and moves them to and from an XML property list on disk. A load
 * reads the whole file and parses it into entries; if that fails, the damaged file is renamed
 * aside before the store starts empty. Setters turn a value into text and mark the store dirty
 * only on a real change, and flush() writes the whole map again under a lock file. The mutex
 * covers the path, the entries and both flags, and the helpers whose names end in Locked expect it
 * to be held, since std::mutex cannot be locked twice by one thread. Changes live only in memory
 * until flush() succeeds.
 */
#include "Engine/Platform/KeyValueStore.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/DurableFile.h"
#include "Engine/Platform/FileDescriptor.h"
#include "Engine/Platform/PropertyListDocument.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns each three bytes into four digits of six bits, and pads a shorter tail with '='. "Man"
// gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==". Empty input gives empty text.
std::string encodeBase64(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups of four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
        // widen to a negative number and set the upper bits of the triple.
        uint32_t triple = static_cast<uint8_t>(bytes[index]) << 16 |
                          static_cast<uint8_t>(bytes[index + 1]) << 8 |
                          static_cast<uint8_t>(bytes[index + 2]);
        text += kBase64Alphabet[triple >> 18];
        text += kBase64Alphabet[(triple >> 12) & 63];
        text += kBase64Alphabet[(triple >> 6) & 63];
        text += kBase64Alphabet[triple & 63];
    }
    std::size_t rest = bytes.size() - index;
    if (rest > 0) {
        // The missing bytes count as zero bits. For "M" (0x4D) the triple is 0x4D0000, whose first
        // two digits are 19 and 16, "T" and "Q".
        uint32_t triple = static_cast<uint8_t>(bytes[index]) << 16;
        if (rest == 2) {
            triple |= static_cast<uint8_t>(bytes[index + 1]) << 8;
        }
        text += kBase64Alphabet[triple >> 18];
        text += kBase64Alphabet[(triple >> 12) & 63];
        text += rest == 2 ? kBase64Alphabet[(triple >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// The inverse of kBase64Alphabet: 0 to 63, or -1 for a character outside it. '=' gives -1 too,
// which is how decodeBase64 refuses padding in a wrong place.
int base64Digit(char character) {
    if (character >= 'A' && character <= 'Z') {
        return character - 'A';
    }
    if (character >= 'a' && character <= 'z') {
        return character - 'a' + 26;
    }
    if (character >= '0' && character <= '9') {
        return character - '0' + 52;
    }
    if (character == '+') {
        return 62;
    }
    if (character == '/') {
        return 63;
    }
    return -1;
}

bool isAsciiSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

// Strict Base64 with padding; white space between the digits is allowed, as property-list writers wrap lines.
std::optional<std::string> decodeBase64(std::string_view text) {
    // White space goes first, so that the digits can be taken in fours whatever the line breaks
    // were.
    std::string digits;
    digits.reserve(text.size());
    for (char character : text) {
        if (!isAsciiSpace(character)) {
            digits += character;
        }
    }
    if (digits.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (std::size_t index = 0; index < digits.size(); index += 4) {
        bool last = index + 4 == digits.size();
        int padding = 0;
        // Padding counts only in the last group. An '=' anywhere else reaches base64Digit and
        // fails the whole text, as in "T=E=", where only the final '=' is taken as padding.
        if (last && digits[index + 3] == '=') {
            padding = digits[index + 2] == '=' ? 2 : 1;
        }
        uint32_t quad = 0;
        for (int position = 0; position < 4 - padding; ++position) {
            int digit = base64Digit(digits[index + position]);
            if (digit < 0) {
                return std::nullopt;
            }
            quad = quad << 6 | static_cast<uint32_t>(digit);
        }
        // Moves a short group up to the place it would have in a full one. "TQ==" collects 19 << 6
        // | 16 = 1232, and shifting by 12 gives 0x4D0000, so the top byte is "M" again.
        quad <<= 6 * padding;
        bytes += static_cast<char>(quad >> 16);
        if (padding < 2) {
            bytes += static_cast<char>((quad >> 8) & 0xFF);
        }
        if (padding < 1) {
            bytes += static_cast<char>(quad & 0xFF);
        }
    }
    return bytes;
}

// True when XML carries the text unchanged: well-formed UTF-8 of characters that XML 1.0 allows, without
// carriage returns (a reader turns them into line feeds).
bool isXmlSafe(std::string_view text) {
    // Unsigned bytes are needed for the range tests below, as a signed char would make each lead
    // byte above 0x7F negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = text.size();
    for (std::size_t index = 0; index < size;) {
        unsigned char lead = bytes[index];
        if (lead < 0x80) {
            // This also refuses a NUL byte, which writeDocument relies on: it hands text to
            // pugixml as a C string, which would end at the NUL.
            if (lead < 0x20 && lead != '\t' && lead != '\n') {
                return false;
            }
            ++index;
            continue;
        }
        int length;
        uint32_t codePoint;
        // The lead byte gives the length and the first bits. 0xC0 and 0xC1 are left out because
        // they could only spell ASCII in two bytes, and leads above 0xF4 lie past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (index + length > size) {
            return false;
        }
        for (int position = 1; position < length; ++position) {
            unsigned char next = bytes[index + position];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: C3 A9 starts with 3 and becomes 3 << 6 | 0x29 =
            // 0xE9.
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // Longer forms than needed and surrogates are not valid UTF-8. E0 80 AF would give 0x2F in
        // three bytes, and ED A0 80 gives 0xD800. Two-byte forms need no test, since a lead of
        // 0xC2 already means at least 0x80.
        bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF || codePoint == 0xFFFE || codePoint == 0xFFFF) {
            return false;
        }
        index += length;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads the whole text as one number, with no regard to the locale. Empty text, leading white
// space, a leading '+', trailing characters as in "12abc" and values out of the type's range all
// give nullopt, so callers trim first.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back as the same number, independent of the process locale.
template <typename Number>
std::string formatNumber(Number value) {
    // The longest shortest form of a double has 24 characters, so the buffer has room to spare.
    char buffer[64];
    auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, last) : std::string("0");
}

// The text of a value element: its character data and CDATA sections joined; nullopt when it holds
// elements.
std::optional<std::string> elementText(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            text += child.value();
            break;
        case pugi::node_element:
            return std::nullopt;
        // Other nodes, such as comments, add nothing to the text and do not break it in two.
        default:
            break;
        }
    }
    return text;
}

bool isWhitespaceOnly(const char* text) {
    for (; *text; ++text) {
        if (!isAsciiSpace(*text)) {
            return false;
        }
    }
    return true;
}

// Turns one value element into an entry, or fills in the reason and gives nullopt. Numbers are
// parsed only to check them; the entry keeps their trimmed text, so a load followed by a write
// does not round or reformat a number.
std::optional<KeyValueStore::Entry> readValue(pugi::xml_node element, std::string* reason) {
    std::string_view name = element.name();
    std::optional<std::string> text = elementText(element);
    if (!text) {
        *reason = "the value <" + std::string(name) + "> holds elements";
        return std::nullopt;
    }
    using Kind = KeyValueStore::Kind;
    if (name == "true" || name == "false") {
        if (!isWhitespaceOnly(text->c_str())) {
            *reason = "a boolean holds text";
            return std::nullopt;
        }
        // The element name is itself the stored text, "true" or "false", which getBoolForKey
        // compares against.
        return KeyValueStore::Entry{Kind::Bool, std::string(name)};
    }
    if (name == "integer") {
        std::string_view number = trimmed(*text);
        // Checked as 64 bits, wider than getIntegerForKey returns. 5000000000 therefore loads and
        // is written back unchanged, although that getter answers with its default.
        if (!parseNumber<int64_t>(number)) {
            *reason = "the integer \"" + std::string(number.substr(0, 40)) + "\" cannot be read";
            return std::nullopt;
        }
        return KeyValueStore::Entry{Kind::Integer, std::string(number)};
    }
    if (name == "real") {
        std::string_view number = trimmed(*text);
        if (!parseNumber<double>(number)) {
            *reason = "the real \"" + std::string(number.substr(0, 40)) + "\" cannot be read";
            return std::nullopt;
        }
        return KeyValueStore::Entry{Kind::Real, std::string(number)};
    }
    if (name == "string") {
        return KeyValueStore::Entry{Kind::String, std::move(*text)};
    }
    if (name == "data") {
        std::optional<std::string> bytes = decodeBase64(*text);
        if (!bytes) {
            *reason = "a <data> value is not Base64";
            return std::nullopt;
        }
        // Decoded bytes become an ordinary string entry. Whether it goes out as <string> or <data>
        // is decided afresh from its content at the next write.
        return KeyValueStore::Entry{Kind::String, std::move(*bytes)};
    }
    *reason = "unsupported value <" + std::string(name) + ">";
    return std::nullopt;
}

// A key without the encoding attribute is taken literally, even if it looks like Base64. Only the
// attribute that writeDocument adds makes it decode, and another encoding fails the document
// rather than yielding a wrong key.
std::optional<std::string> readKey(pugi::xml_node element, std::string* reason) {
    std::optional<std::string> text = elementText(element);
    if (!text) {
        *reason = "a <key> holds elements";
        return std::nullopt;
    }
    pugi::xml_attribute encoding = element.attribute("encoding");
    if (!encoding) {
        return text;
    }
    if (std::string_view(encoding.value()) != "base64") {
        *reason = "a <key> has the unknown encoding \"" + std::string(encoding.value()) + "\"";
        return std::nullopt;
    }
    std::optional<std::string> bytes = decodeBase64(*text);
    if (!bytes) {
        *reason = "a Base64 <key> cannot be decoded";
    }
    return bytes;
}

// Renames without replacing an existing file; 0 or an errno value.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE makes the kernel check for the target and rename in one step. EINVAL and
    // ENOSYS are the answers of a file system or kernel without that flag, and only those lead to
    // the check by hand below.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The file system cannot refuse the replacement itself.
    if (::access(to.c_str(), F_OK) == 0) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Renames the file to "<file>.damaged-<date>-<time>" (with a number added when that exists); the new path,
// or empty when the file could not be moved.
std::string moveAside(const std::string& path) {
    // Stays "unknown" if the local time cannot be had, so the file still gets a usable name.
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    std::string base = path + ".damaged-" + stamp;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // The first try has no number, and the next ones end in "-2", "-3" and so on up to "-100".
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int error = renameWithoutReplacing(path, target);
        if (error == 0) {
            // Syncing the folder puts the rename itself on disk, so that the kept file has its new
            // name after a power loss too.
            DurableFile::syncFolder(DurableFile::folderOf(path));
            return target;
        }
        // Only a taken name is worth another try. Any other error would meet the next name as
        // well, so the loop ends at once.
        if (error != EEXIST) {
            log("KeyValueStore: cannot rename %s to %s: %s", path.c_str(), target.c_str(),
                std::strerror(error));
            return {};
        }
    }
    log("KeyValueStore: no free name to keep %s aside", path.c_str());
    return {};
}

} // namespace

// The static local is built on the first call, and C++ makes concurrent first calls wait for it.
// The file name is joined on directly, so the folder path has to end in a separator.
KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore store(DataFolder::getPath() + kFileName);
    return &store;
}

// Calls the Locked helper without the mutex, which is fine here because no other thread can know
// the object before its constructor ends.
KeyValueStore::KeyValueStore(std::string filePath) : _filePath(std::move(filePath)) {
    loadLocked();
}

// The pointer leads into the map and holds only while the caller keeps the mutex. The map's
// std::less<> lets it search by string_view without building a string.
const KeyValueStore::Entry* KeyValueStore::findLocked(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

// The numeric reading that the integer, float and double getters share. Bools and strings give
// nullopt, even a string that looks like a number. Integers beyond 2^53 may be rounded on the way
// to double.
std::optional<double> KeyValueStore::realValueLocked(std::string_view key) const {
    const Entry* entry = findLocked(key);
    if (!entry) {
        return std::nullopt;
    }
    if (entry->kind == Kind::Integer) {
        std::optional<int64_t> value = parseNumber<int64_t>(entry->text);
        return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
    }
    if (entry->kind == Kind::Real) {
        return parseNumber<double>(entry->text);
    }
    return std::nullopt;
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Entry* entry = findLocked(key);
    if (!entry || entry->kind != Kind::Bool) {
        return defaultValue;
    }
    return entry->text == "true";
}

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Entry* entry = findLocked(key);
    // An integer that does not fit an int ends here with the default; it is neither clamped nor
    // tried again as a real.
    if (entry && entry->kind == Kind::Integer) {
        std::optional<int64_t> value = parseNumber<int64_t>(entry->text);
        if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*value);
        }
        return defaultValue;
    }
    std::optional<double> real = realValueLocked(key);
    // Compared as doubles: every int is exact there, and NaN fails both tests.
    if (real && *real > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        *real < static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
        // The cast drops the fraction toward zero: 3.9 gives 3 and -0.5 gives 0. The open bounds
        // above admit 2147483647.9, which still becomes the largest int.
        return static_cast<int>(*real);
    }
    return defaultValue;
}

float KeyValueStore::getFloatForKey(std::string_view key, float defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Entry* entry = findLocked(key);
    if (entry && entry->kind == Kind::Real) {
        // Read as a float directly, so that a stored float comes back bit for bit.
        std::optional<float> value = parseNumber<float>(entry->text);
        // A real outside the range of float, such as 1e300, does not parse as one and gives the
        // default.
        return value ? *value : defaultValue;
    }
    std::optional<double> real = realValueLocked(key);
    return real ? static_cast<float>(*real) : defaultValue;
}

double KeyValueStore::getDoubleForKey(std::string_view key, double defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A value stored by setFloatForKey is read from its shortest text, so 0.1f comes back here as
    // the double 0.1 and not as the widened float 0.10000000149.
    std::optional<double> real = realValueLocked(key);
    return real ? *real : defaultValue;
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Entry* entry = findLocked(key);
    if (!entry || entry->kind != Kind::String) {
        return std::string(defaultValue);
    }
    return entry->text;
}

// The one place where setters change the map. It takes the mutex itself, so callers must not hold
// it.
void KeyValueStore::setEntry(std::string_view key, Kind kind, std::string text) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        _entries.emplace(std::string(key), Entry{kind, std::move(text)});
        _dirty = true;
        return;
    }
    // Setting an equal value leaves the store clean and spares a write. The kind must be compared
    // too: integer 1 and float 1.0 both have the text "1".
    if (found->second.kind != kind || found->second.text != text) {
        found->second = Entry{kind, std::move(text)};
        _dirty = true;
    }
}

void KeyValueStore::setBoolForKey(std::string_view key, bool value) {
    setEntry(key, Kind::Bool, value ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(std::string_view key, int value) {
    setEntry(key, Kind::Integer, formatNumber(value));
}

void KeyValueStore::setFloatForKey(std::string_view key, float value) {
    setEntry(key, Kind::Real, formatNumber(value));
}

void KeyValueStore::setDoubleForKey(std::string_view key, double value) {
    setEntry(key, Kind::Real, formatNumber(value));
}

void KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
    setEntry(key, Kind::String, std::string(value));
}

bool KeyValueStore::flush() {
    // The mutex stays held through the disk write, so other threads' getters and setters wait
    // until it ends.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_dirty) {
        return true;
    }
    // The dirty flag is cleared only after a successful write, so a failed flush is tried again by
    // the next call.
    if (!writeLocked()) {
        return false;
    }
    _dirty = false;
    return true;
}

void KeyValueStore::reload() {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
}

// Changes not flushed before this call are dropped and do not reach the old file or the new one.
void KeyValueStore::setFilePath(std::string filePath) {
    std::lock_guard<std::mutex> lock(_mutex);
    _filePath = std::move(filePath);
    loadLocked();
}

std::string KeyValueStore::getFilePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _filePath;
}

// Expects the mutex, except in the constructor. It starts from an empty, clean and writable state,
// so each early return below leaves a usable store.
void KeyValueStore::loadLocked() {
    _entries.clear();
    _dirty = false;
    _writeBlocked = false;
    std::string content;
    int error = DurableFile::readAll(_filePath, content);
    // No file is the normal first run: the store is empty, and the first flush after a change
    // creates the file.
    if (error == ENOENT) {
        return;
    }
    std::string reason;
    if (error == 0) {
        std::optional<Entries> entries = parseDocument(content, &reason);
        if (entries) {
            _entries = std::move(*entries);
            return;
        }
    } else {
        reason = std::strerror(error);
    }
    // A file that cannot be read and one that cannot be parsed are treated alike. Once it is out
    // of the way, the path is free and later flushes may write there.
    std::string aside = moveAside(_filePath);
    if (aside.empty()) {
        _writeBlocked = true;
        log("KeyValueStore: cannot read %s (%s) and cannot keep it aside; starting empty and leaving the "
            "file "
            "as it is",
            _filePath.c_str(), reason.c_str());
        return;
    }
    log("KeyValueStore: cannot read %s (%s); kept it as %s and starting empty", _filePath.c_str(),
        reason.c_str(), aside.c_str());
}

bool KeyValueStore::writeLocked() {
    if (_writeBlocked) {
        log("KeyValueStore: not writing %s: its unreadable content could not be kept aside",
            _filePath.c_str());
        return false;
    }
    std::string document = writeDocument(_entries);

    // The lock keeps two processes from writing the same temporary file at once; it is released when the
    // descriptor closes, also when the process dies.
    std::string lockPath = _filePath + ".lock";
    // The lock has a file of its own because the store is replaced by a rename: a lock on the
    // store would stay with the replaced file. O_CLOEXEC keeps programs started meanwhile from
    // inheriting the descriptor and holding the lock on.
    FileDescriptor lockFile(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFile.isOpen()) {
        log("KeyValueStore: cannot write %s: cannot open %s: %s", _filePath.c_str(), lockPath.c_str(),
            std::strerror(errno));
        return false;
    }
    // A signal can interrupt the wait for another process, and then the wait just starts again.
    while (::flock(lockFile.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            log("KeyValueStore: cannot write %s: cannot lock %s: %s", _filePath.c_str(), lockPath.c_str(),
                std::strerror(errno));
            return false;
        }
    }

    DurableFile::Outcome outcome = DurableFile::replace(_filePath, document, 0600);
    if (outcome.succeeded()) {
        return true;
    }
    // The new content is in place but may not outlast a power loss. This still counts as failure,
    // so the store stays dirty and the next flush writes it again.
    if (outcome.replaced) {
        log("KeyValueStore: wrote %s but cannot sync its folder: %s", _filePath.c_str(),
            std::strerror(outcome.error));
    } else {
        log("KeyValueStore: cannot write %s (%s of %s failed: %s); the file keeps its previous content",
            _filePath.c_str(), outcome.step, DurableFile::temporaryPathFor(_filePath).c_str(),
            std::strerror(outcome.error));
    }
    return false;
}

// Writes the entries in the map's key order, so equal maps give equal text whatever order the
// values were set in. parseDocument reads back the same entries.
std::string KeyValueStore::writeDocument(const Entries& entries) {
    PropertyListDocument document;
    pugi::xml_node dictionary = document.plist().append_child("dict");

    for (const auto& [key, entry] : entries) {
        pugi::xml_node keyElement = dictionary.append_child("key");
        if (isXmlSafe(key)) {
            keyElement.text().set(key.c_str());
        } else {
            // The attribute tells readKey to decode; without it the Base64 text would become the
            // key.
            keyElement.append_attribute("encoding") = "base64";
            keyElement.text().set(encodeBase64(key).c_str());
        }
        switch (entry.kind) {
        case Kind::Bool:
            dictionary.append_child(entry.text == "true" ? "true" : "false");
            break;
        case Kind::Integer:
            dictionary.append_child("integer").text().set(entry.text.c_str());
            break;
        case Kind::Real:
            dictionary.append_child("real").text().set(entry.text.c_str());
            break;
        case Kind::String:
            if (isXmlSafe(entry.text)) {
                pugi::xml_node value = dictionary.append_child("string");
                // An empty string leaves the element without a text node, and elementText reads
                // that back as an empty string.
                if (!entry.text.empty()) {
                    value.text().set(entry.text.c_str());
                }
            } else {
                dictionary.append_child("data").text().set(encodeBase64(entry.text).c_str());
            }
            break;
        }
    }
    return document.text("\t");
}

// All or nothing: the first error gives nullopt and no entries, so a half-read file is never taken
// for the store's content. The reason may be null if the caller does not need it.
std::optional<KeyValueStore::Entries> KeyValueStore::parseDocument(std::string_view text,
                                                                   std::string* reason) {
    std::string unused;
    std::string& why = reason ? *reason : unused;
    pugi::xml_document document;
    // Character data that is only white space is kept: it may be a stored string.
    pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!result) {
        why = std::string("XML error \"") + result.description() + "\" at byte " +
              std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node plist = document.document_element();
    if (std::string_view(plist.name()) != "plist") {
        why = "the document is not a property list";
        return std::nullopt;
    }
    pugi::xml_node dictionary;
    for (pugi::xml_node child = plist.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            // A second element of any name, or a first one that is not <dict>, fails the document.
            // Text directly inside <plist> is passed over.
            if (dictionary || std::string_view(child.name()) != "dict") {
                why = "the property list does not hold exactly one <dict>";
                return std::nullopt;
            }
            dictionary = child;
        }
    }
    if (!dictionary) {
        why = "the property list holds no <dict>";
        return std::nullopt;
    }

    Entries entries;
    // Holds the key whose value is still to come. An empty optional means that a <key> must be
    // next, and a set one means that the next element is its value.
    std::optional<std::string> pendingKey;
    for (pugi::xml_node child = dictionary.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // The line breaks and tabs between elements arrive as text nodes because white space
            // is kept by the parse flags above, so they have to be skipped here.
            if (!isWhitespaceOnly(child.value())) {
                why = "the <dict> holds loose text";
                return std::nullopt;
            }
            continue;
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (!pendingKey) {
            if (std::string_view(child.name()) != "key") {
                why = "a <" + std::string(child.name()) + "> stands where a <key> belongs";
                return std::nullopt;
            }
            pendingKey = readKey(child, &why);
            if (!pendingKey) {
                return std::nullopt;
            }
            continue;
        }
        std::optional<Entry> entry = readValue(child, &why);
        if (!entry) {
            return std::nullopt;
        }
        // A key given twice keeps its last value, as property-list readers do.
        entries.insert_or_assign(std::move(*pendingKey), std::move(*entry));
        // Moving the string out leaves the optional set, so without this reset the next <key>
        // would be read as a value.
        pendingKey.reset();
    }
    if (pendingKey) {
        why = "the last <key> has no value";
        return std::nullopt;
    }
    return entries;
}

} // namespace engine
