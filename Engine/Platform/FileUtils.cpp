/*
 * Finds files through an ordered list of search folders, reads them whole, and converts between
 * XML property lists and Value trees. Reading goes from fullPathForFilename through
 * DurableFile::readAll to parsePropertyList, where parseNode, parseDict and parseArray call each
 * other. Writing mirrors this with writeNode, writeMap and writeVector, then hands the text to
 * DurableFile::replace, with the target path used as given, not looked up. The search list is
 * shared between threads under the mutex, which is not held during file access.
 */
#include "Engine/Platform/FileUtils.h"

#include "BuildSettings.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/DurableFile.h"
#include "Engine/Platform/PropertyListDocument.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace engine {

namespace {

// Deeper nesting than any real property list; stops hostile input from exhausting the stack.
constexpr int kMaximumDepth = 256;

// One state is passed by reference through the whole recursion, so a single node beyond the depth
// limit makes every level above it give up and voids the whole list.
struct ParseState {
    bool tooDeep = false;
};

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "res" and "res/" both give "res/a.png" for "a.png"; an empty folder leaves the name relative to
// the working folder.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// A found file's full path is handed back to the reader as it is, so a folder given relative to the
// working folder is made absolute once: the path then names the same file however it is looked up again.
std::string absoluteFolder(const std::string& folder) {
    if (folder.empty() || folder.front() == '/') {
        return folder;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // The folder need not exist for this to work; if the working folder cannot be found, the path
    // stays as it was given.
    return error ? folder : absolute.string();
}

// Leading digits are enough: "42" gives 42 and "12abc" gives 12, while text without a number gives
// 0. A number outside the int range becomes a double, so "3000000000", above 2147483647, keeps its
// value.
Value integerValue(const char* text) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would be
    // mistaken for this call's.
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    if (end == text) {
        return Value(0);
    }
    if (errno == ERANGE || number > INT_MAX || number < INT_MIN) {
        return Value(std::strtod(text, nullptr));
    }
    return Value(static_cast<int>(number));
}

Value parseNode(const pugi::xml_node& node, int depth, ParseState& state);

// Pairs each key with the next element after it. A key that occurs twice keeps its last value, and
// an element that no key precedes is skipped.
ValueMap parseDict(const pugi::xml_node& node, int depth, ParseState& state) {
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) {
            continue;
        }
        pugi::xml_node valueNode = child.next_sibling();
        // Passes over comments and text that stand between the key and its value.
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        // This key has no value. `child` is not moved, so a following key is met in the next
        // round: key a, key b, true gives only b.
        if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
            continue;
        }
        map[child.text().get()] = parseNode(valueNode, depth + 1, state);
        // The flag is tested after each child, so that the recursion unwinds at once instead of
        // reading the remaining siblings.
        if (state.tooDeep) {
            return {};
        }
        // The loop's own step then goes on with whatever follows the value.
        child = valueNode;
    }
    return map;
}

// Keeps document order; an element of unknown name still adds a null value, so the positions of
// those after it hold.
ValueVector parseArray(const pugi::xml_node& node, int depth, ParseState& state) {
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        vector.push_back(parseNode(child, depth + 1, state));
        if (state.tooDeep) {
            return {};
        }
    }
    return vector;
}

Value parseNode(const pugi::xml_node& node, int depth, ParseState& state) {
    // The top value has depth 0, so depths 0 to 256 are read and a node at depth 257 sets the
    // flag.
    if (depth > kMaximumDepth) {
        state.tooDeep = true;
        return Value();
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        return Value(parseDict(node, depth, state));
    }
    if (std::strcmp(name, "array") == 0) {
        return Value(parseArray(node, depth, state));
    }
    // Dates and data keep their text as written; data is not decoded into bytes.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        return Value(std::string(node.text().get()));
    }
    if (std::strcmp(name, "integer") == 0) {
        return integerValue(node.text().get());
    }
    if (std::strcmp(name, "real") == 0) {
        return Value(std::strtod(node.text().get(), nullptr));
    }
    if (std::strcmp(name, "true") == 0) {
        return Value(true);
    }
    if (std::strcmp(name, "false") == 0) {
        return Value(false);
    }
    // An element of any other name becomes a null value without a log line.
    return Value();
}

// Parses the text and answers the list's top value; a null value (with a log line) when the text is
// not a property list.
Value parsePropertyList(const char* data, std::size_t size, const std::string& origin) {
    if (!data || size == 0) {
        log("FileUtils: empty property list: %s", origin.c_str());
        return Value();
    }
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(data, size);
    if (!result) {
        log("FileUtils: cannot parse property list %s: %s at offset %lld", origin.c_str(),
            result.description(), static_cast<long long>(result.offset));
        return Value();
    }
    pugi::xml_node root = document.document_element();
    // The plist wrapper is optional: without it the document element itself is taken as the top
    // value, so a bare dict is read too.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root =
            root.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    }
    // A plist element with no element inside ends here, because find_child gives an empty node.
    if (!root) {
        log("FileUtils: property list has no content: %s", origin.c_str());
        return Value();
    }
    ParseState state;
    Value top = parseNode(root, 0, state);
    // What was read up to the limit is dropped, so callers do not get part of a list.
    if (state.tooDeep) {
        log("FileUtils: property list nested too deeply: %s", origin.c_str());
        return Value();
    }
    return top;
}

// An xml_node is a light handle; passing it by value still appends to the same document.
void writeNode(pugi::xml_node parent, const Value& value);

void writeMap(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        // The key is left out along with its null value. A key written alone would have no value
        // element for parseDict to pair it with.
        if (value.isNull()) {
            continue;
        }
        dict.append_child("key").text().set(key.c_str());
        writeNode(dict, value);
    }
}

void writeVector(pugi::xml_node parent, const ValueVector& vector) {
    pugi::xml_node array = parent.append_child("array");
    // A null element writes nothing, so those after it move up: 1, null, 3 is read back as 1, 3.
    for (const Value& value : vector) {
        writeNode(array, value);
    }
}

void writeNode(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
    case Value::Type::NONE:
        break;
    case Value::Type::BOOLEAN:
        // The element's name is the value, so it has no text; parseNode reads it back the same
        // way.
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::INTEGER:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    // Both types share one element, so a float is read back as a double.
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        parent.append_child("real").text().set(value.asString().c_str());
        break;
    case Value::Type::STRING:
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    case Value::Type::VECTOR:
        writeVector(parent, value.asValueVector());
        break;
    case Value::Type::MAP:
        writeMap(parent, value.asValueMap());
        break;
    }
}

std::string propertyListText(const Value& top) {
    PropertyListDocument document;
    writeNode(document.plist(), top);
    return document.text("    ");
}

} // namespace

FileUtils* FileUtils::getInstance() {
    // Never destroyed: static destructors of other objects may still read files at exit.
    static FileUtils* const instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    // A variable that is set but empty counts as unset, and the build setting is used.
    const char* fromEnvironment = std::getenv("QUILLKIT_RESOURCES_DIR");
    _resourceRoot =
        absoluteFolder((fromEnvironment && *fromEnvironment) ? fromEnvironment : QUILLKIT_RESOURCES_DIR);
    _searchPaths.push_back(_resourceRoot);
}

// Replaces the whole list, the resource root included; the root is searched afterwards only if
// `paths` names it.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> absolute;
    absolute.reserve(paths.size());
    for (const std::string& path : paths) {
        absolute.push_back(absoluteFolder(path));
    }
    // The paths were made absolute beforehand, so the lock covers only the exchange of the lists.
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = std::move(absolute);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string absolute = absoluteFolder(path);
    std::lock_guard<std::mutex> lock(_mutex);
    // Goes to the end, so a file of the same name in an earlier folder still wins.
    _searchPaths.push_back(std::move(absolute));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Gives a copy, so the caller can walk the list while another thread changes it.
    return _searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    // An absolute name bypasses the search folders and is only checked for being a regular file.
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : "";
    }
    // The first match wins: with "/mod" before "/res", "a.png" comes from "/mod" if it is there.
    // The loop runs over a copy, so the file checks do not hold the mutex.
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = joinPath(folder, filename);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::readWholeFile(const std::string& filename, std::string& contents) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    // Read into a local string first, so `contents` changes only when the whole read succeeds.
    std::string data;
    // The file can vanish or be unreadable even though the lookup found it, so this error is
    // handled apart from "not found".
    if (int error = DurableFile::readAll(path, data); error != 0) {
        log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    contents = std::move(data);
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    // The result can be ignored because a failure leaves `contents` empty; callers cannot tell
    // that from an empty file.
    readWholeFile(filename, contents);
    return contents;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    if (!readWholeFile(filename, contents)) {
        return {};
    }
    return std::vector<unsigned char>(contents.begin(), contents.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string contents;
    if (!readWholeFile(filename, contents)) {
        return {};
    }
    // The file name is passed on only to identify the source in log lines.
    return getValueMapFromData(contents.data(), contents.size(), filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string contents;
    if (!readWholeFile(filename, contents)) {
        return {};
    }
    return getValueVectorFromData(contents.data(), contents.size(), filename);
}

ValueMap FileUtils::getValueMapFromData(const char* data, std::size_t size, const std::string& origin) const {
    Value top = parsePropertyList(data, size, origin);
    // Nothing is logged here; a failed parse has already logged its reason. The caller sees the
    // same empty map as for an empty dictionary.
    if (top.isNull()) {
        return {};
    }
    if (top.getType() != Value::Type::MAP) {
        log("FileUtils: property list is not a dictionary: %s", origin.c_str());
        return {};
    }
    return top.asValueMap();
}

ValueVector FileUtils::getValueVectorFromData(const char* data, std::size_t size,
                                              const std::string& origin) const {
    Value top = parsePropertyList(data, size, origin);
    if (top.isNull()) {
        return {};
    }
    // The top value must be an array; a dictionary is logged and gives an empty vector, the
    // reverse of getValueMapFromData.
    if (top.getType() != Value::Type::VECTOR) {
        log("FileUtils: property list is not an array: %s", origin.c_str());
        return {};
    }
    return top.asValueVector();
}

std::string FileUtils::valueMapToPropertyListText(const ValueMap& map) const {
    return propertyListText(Value(map));
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return writeTextAtomically(propertyListText(Value(map)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writeTextAtomically(propertyListText(Value(vector)), path);
}

// True only when the content is both in place and synced.
bool FileUtils::writeTextAtomically(const std::string& text, const std::string& path) const {
    if (path.empty()) {
        log("FileUtils: cannot write a file without a name");
        return false;
    }
    DurableFile::Outcome outcome = DurableFile::replace(path, text, 0644);
    if (outcome.succeeded()) {
        return true;
    }
    // The new content is already in place here, yet the result is false because it may not outlast
    // a power loss; only the log line tells the two cases apart.
    if (outcome.replaced) {
        log("FileUtils: wrote %s but cannot sync its folder: %s", path.c_str(), std::strerror(outcome.error));
    } else {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(outcome.error));
    }
    return false;
}

} // namespace engine
