/*
 * Reports facts about the machine to static Java methods: kernel release, host name, model,
 * screen, locale, network state and a persistent device id. Most answers are read afresh from the
 * system on each call, and a failed query yields an empty text, false or a configured fallback.
 * The configuration and the cached device id live in one State behind a mutex. configure drops the
 * cached id, so the next request loads it from the newly configured folder.
 */
#include "Host/JavaClasses/SystemUtil.h"

#include <SDL.h>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <random>
#include <sys/utsname.h>
#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/OpenSSLFunctions.h"

namespace host {

namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr std::size_t kDeviceIdLength = 16;

// The mutex guards both fields below it. The id stays empty until it is first requested.
struct State {
    std::mutex mutex;
    SystemUtil::Configuration configuration;
    std::optional<std::string> deviceId;
};

// Never deleted, so the mutex remains usable for threads still running at program exit.
State& state() {
    static State* shared = new State();
    return *shared;
}

// Accepts exactly what makeDeviceId produces: 16 lower-case hexadecimal digits. isxdigit also
// allows capitals, hence the second test. The casts are needed because the character functions are
// undefined for negative values.
bool isDeviceId(const std::string& text) {
    if (text.size() != kDeviceIdLength) {
        return false;
    }
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string makeDeviceId() {
    // Two digits are written per byte, so 8 bytes give the 16 characters of an id.
    unsigned char bytes[kDeviceIdLength / 2];
    const engine::OpenSSLFunctions* crypto = engine::openssl();
    // RAND_bytes returns 1 on success. Any other result, or a missing library, leads to the
    // fallback, which fills the whole array again.
    if (!crypto || crypto->RAND_bytes(bytes, sizeof(bytes)) != 1) {
        // The id only tells devices apart; the system's entropy source does that as well.
        std::random_device source;
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(source());
        }
    }
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char byte : bytes) {
        // The high half comes first: the byte 0xA7 becomes "a7".
        id.push_back(digits[byte >> 4]);
        id.push_back(digits[byte & 0x0f]);
    }
    return id;
}

// Written beside the final name and renamed over it, so a crash never leaves half an id.
bool writeDeviceId(const std::filesystem::path& folder, const std::string& id) {
    std::error_code error;
    // An error here is not examined, because the open below fails if the folder is missing.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path target = folder / kDeviceIdFile;
    const std::filesystem::path temporary = folder / (std::string(kDeviceIdFile) + ".tmp");
    // Truncation discards a temporary file left by an interrupted run, and mode 0600 lets only the
    // owner read a newly created one.
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    const std::string line = id + "\n";
    // A partial write counts as a failure.
    bool written = ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // The call stands before "&& written" so that it runs even after a failed step. With the
    // operands swapped, a failed write would skip close and leak the descriptor. Syncing before
    // the rename puts the content on disk before the final name points to it.
    written = ::fsync(descriptor) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string loadOrMakeDeviceId(std::filesystem::path folder) {
    // An empty configured folder means the engine's data folder. If that is empty too, nothing is
    // stored.
    if (folder.empty()) {
        folder = engine::DataFolder::getPath();
    }
    if (folder.empty()) {
        engine::log("SystemUtil: no data folder; the device id lasts for this run only");
        return makeDeviceId();
    }
    const std::filesystem::path file = folder / kDeviceIdFile;
    std::ifstream input(file);
    if (input) {
        std::string text;
        // With the zero byte as delimiter the read goes past line ends, so extra lines make the id
        // invalid instead of being ignored. The newline added by writeDeviceId is stripped below.
        std::getline(input, text, '\0');
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.pop_back();
        }
        if (isDeviceId(text)) {
            return text;
        }
        engine::log("SystemUtil: the device id in %s is damaged; a new one is made", file.c_str());
    }
    // Reached for a missing file, silently, and for a damaged one, after the log line. The new id
    // is returned even if it cannot be saved.
    std::string id = makeDeviceId();
    if (!writeDeviceId(folder, id)) {
        engine::log("SystemUtil: cannot keep the device id in %s (%s); it lasts for this run only",
                    file.c_str(), std::strerror(errno));
    }
    return id;
}

// Digits pass as well as letters, which a region such as "419" in "es_419" needs. Any other
// character makes the whole result empty, which parseLocale uses as its sign of a malformed part.
std::string lettersOnly(std::string_view text, bool upper) {
    std::string out;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) {
            return {};
        }
        out.push_back(static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                              : std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

engine::JavaValue stringValue(std::string text) {
    return engine::JavaValue::ofString(std::move(text));
}

} // namespace

void SystemUtil::configure(const Configuration& configuration) {
    State& shared = state();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.configuration = configuration;
    // Without this the id from the previous folder would continue to be returned.
    shared.deviceId.reset();
}

std::string SystemUtil::getSystemVersion() {
    utsname names{};
    if (uname(&names) != 0) {
        return {};
    }
    // The release field is the kernel's release, not the name or version of a distribution.
    return names.release;
}

std::string SystemUtil::getDeviceName() {
    // The array is zeroed and its last byte withheld from gethostname, so the name is terminated
    // even if it was cut short.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0) {
        return {};
    }
    return name;
}

std::string SystemUtil::getDeviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // The firmware's product name is preferred. If it is unreadable or blank, the machine
    // architecture, such as "x86_64", takes its place.
    if (product && std::getline(product, model)) {
        while (!model.empty() && std::isspace(static_cast<unsigned char>(model.back()))) {
            model.pop_back();
        }
        if (!model.empty()) {
            return model;
        }
    }
    utsname names{};
    if (uname(&names) != 0) {
        return {};
    }
    return names.machine;
}

std::string SystemUtil::getDeviceID() {
    State& shared = state();
    // Held while the file is read or written, so two threads asking at once cannot create
    // different ids.
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.deviceId) {
        shared.deviceId = loadOrMakeDeviceId(shared.configuration.dataFolder);
    }
    return *shared.deviceId;
}

SystemUtil::Screen SystemUtil::screenOf(int widthPixels, int heightPixels, float dotsPerInch,
                                        const Configuration& configuration) {
    Screen screen;
    // One unusable side discards both, and the configured size and diagonal are used together.
    if (widthPixels <= 0 || heightPixels <= 0) {
        screen.widthPixels = configuration.screenWidthPixels;
        screen.heightPixels = configuration.screenHeightPixels;
        screen.diagonalInches = configuration.screenDiagonalInches;
        return screen;
    }
    screen.widthPixels = widthPixels;
    screen.heightPixels = heightPixels;
    const double diagonalPixels =
        std::hypot(static_cast<double>(widthPixels), static_cast<double>(heightPixels));
    // A 1920x1080 screen has a diagonal of about 2203 pixels, which at 96 dots per inch gives
    // about 22.9 inches. A density that is not finite or lies below 1 keeps the measured pixels
    // but takes the configured diagonal.
    if (std::isfinite(dotsPerInch) && dotsPerInch >= 1.0f) {
        screen.diagonalInches = diagonalPixels / dotsPerInch;
    } else {
        screen.diagonalInches = configuration.screenDiagonalInches;
    }
    return screen;
}

SystemUtil::Screen SystemUtil::getScreen() {
    Configuration configuration;
    {
        State& shared = state();
        std::lock_guard<std::mutex> lock(shared.mutex);
        // Copied so that the lock is released before the SDL queries.
        configuration = shared.configuration;
    }
    if (configuration.screenFixed) {
        // The zero size steers screenOf into its configured values.
        return screenOf(0, 0, 0.0f, configuration);
    }
    int width = 0;
    int height = 0;
    float dotsPerInch = 0.0f;
    // Display queries need SDL's video part running. Whatever cannot be read stays zero, and
    // screenOf replaces it: a missing size replaces everything, a missing density only the
    // diagonal.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
        float diagonal = 0.0f;
        if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0) {
            dotsPerInch = diagonal;
        }
    }
    return screenOf(width, height, dotsPerInch, configuration);
}

SystemUtil::Locale SystemUtil::parseLocale(const char* name) {
    const Locale fallback{"en", "US"};
    // An unset name and the plain "C" and "POSIX" locales name no language; "C." also covers forms
    // such as "C.UTF-8".
    if (!name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
        std::strncmp(name, "C.", 2) == 0) {
        return fallback;
    }
    std::string_view text(name);
    // Cuts the encoding and modifier: "de_AT.UTF-8@euro" becomes "de_AT", then language "de" and
    // country "AT".
    text = text.substr(0, text.find_first_of(".@"));
    const std::size_t separator = text.find('_');
    Locale locale;
    locale.language = lettersOnly(text.substr(0, separator), false);
    if (separator != std::string_view::npos) {
        locale.country = lettersOnly(text.substr(separator + 1), true);
    }
    // A language alone is accepted with an empty country, so "de" works. "de_" has a separator but
    // no country and falls back to "en" and "US".
    if (locale.language.size() < 2 || locale.language.size() > 3 ||
        (separator != std::string_view::npos && locale.country.empty())) {
        return fallback;
    }
    return locale;
}

SystemUtil::Locale SystemUtil::getLocale() {
    // The order is the precedence of POSIX for messages. The first variable that is not empty
    // decides, even if it leads to the fallback: LC_ALL=C wins over LANG=de_DE.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return parseLocale(value);
        }
    }
    return parseLocale(nullptr);
}

bool SystemUtil::isNetworkConnectionAvailable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool available = false;
    for (ifaddrs* entry = interfaces; entry && !available; entry = entry->ifa_next) {
        // An entry may have no address, so that is tested before its family is read below.
        // Loopback is skipped because it is up even on a machine without a network.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
            !(entry->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        // Asks for an IPv4 or IPv6 address on a running interface; no remote host is contacted.
        // The loop ends at the first match through its condition, so the list is still freed
        // below.
        available = entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(interfaces);
    return available;
}

void SystemUtil::registerClass() {
    using engine::JavaValue;
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(kClassPath, "getSystemVersion", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getSystemVersion()); });
    registry.registerStaticMethod(kClassPath, "getDeviceName", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getDeviceName()); });
    registry.registerStaticMethod(kClassPath, "getDeviceModel", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getDeviceModel()); });
    // The Java side's Android id is answered with the stored device id.
    registry.registerStaticMethod(kClassPath, "getAndroidID", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getDeviceID()); });
    registry.registerStaticMethod(kClassPath, "getScreenSize", "()[I", [](JavaValues&) {
        Screen screen = getScreen();
        // Width comes first, then height, both from one reading of the screen.
        return JavaValue::ofIntArray({screen.widthPixels, screen.heightPixels});
    });
    registry.registerStaticMethod(kClassPath, "getScreenSizeInInches", "()D", [](JavaValues&) {
        return JavaValue::ofDouble(getScreen().diagonalInches);
    });
    registry.registerStaticMethod(kClassPath, "getLocaleLanguage", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getLocale().language); });
    registry.registerStaticMethod(kClassPath, "getLocaleCountry", "()Ljava/lang/String;",
                                  [](JavaValues&) { return stringValue(getLocale().country); });
    registry.registerStaticMethod(kClassPath, "isNetworkConnectionAvailable", "()Z", [](JavaValues&) {
        return JavaValue::ofBoolean(isNetworkConnectionAvailable());
    });
}

} // namespace host
