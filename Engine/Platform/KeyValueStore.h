#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Typed values kept between runs in one XML property-list file in the data folder.
//
// Writes are atomic and durable: flush() writes a temporary file beside the store, syncs it to disk,
// renames it over the store and syncs the folder, so a crash or power loss at any moment leaves either the
// old or the new file. A file that cannot be read or parsed is renamed aside (a log line names both files)
// and the store starts empty; it is never overwritten.
//
// File format: <plist version="1.0"><dict> followed by <key> and value pairs, with <true/>, <false/>,
// <integer>, <real> and <string> values. Any key and value text round-trips exactly: a key or a string that
// XML cannot carry unchanged (bytes that are not UTF-8, control characters other than tab and line feed,
// carriage return, U+FFFE and U+FFFF) is written as Base64 of its bytes, a value as a property-list
// <data> element, a key as <key encoding="base64">.
//
// A value read through a getter of another kind gives the getter's default, except that the integer, float
// and double getters read each other's values when they fit.
class KeyValueStore {
public:
    enum class Kind { Bool, Integer, Real, String };
    struct Entry {
        Kind kind = Kind::String;
        // The bytes of a string, or the exact text form of a number ("true"/"false" for a bool).
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    static constexpr const char* kFileName = "KeyValueStore.plist";

    // The store in the data folder, loaded on first use.
    static KeyValueStore* getInstance();

    // A store on the given file, loaded at once (tests and tools use their own files).
    explicit KeyValueStore(std::string filePath);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string_view value);

    // Writes the values to the file when they changed since the last load or flush; false (with a log
    // line) when they could not be written, in which case the file keeps its previous content.
    bool flush();

    // Drops the values in memory (unflushed changes too) and loads the file again.
    void reload();
    // Points the store at another file and loads it.
    void setFilePath(std::string filePath);
    std::string getFilePath() const;

    // The document form of a set of entries, and its reader: nullopt (with the reason) for a text that is
    // not such a document.
    static std::string writeDocument(const Entries& entries);
    static std::optional<Entries> parseDocument(std::string_view text, std::string* reason);

private:
    void loadLocked();
    bool writeLocked();
    void setEntry(std::string_view key, Kind kind, std::string text);
    const Entry* findLocked(std::string_view key) const;
    std::optional<double> realValueLocked(std::string_view key) const;

    mutable std::mutex _mutex;
    std::string _filePath;
    Entries _entries;
    bool _dirty = false;
    // Set when a damaged file could not be moved aside: writing would destroy it, so flush refuses.
    bool _writeBlocked = false;
};

} // namespace engine
