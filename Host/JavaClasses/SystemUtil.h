#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The desktop's com/quillkit/util/SystemUtil: what the system asks about the device.
class SystemUtil {
public:
    static constexpr const char* kClassPath = "com/quillkit/util/SystemUtil";

    struct Configuration {
        // The folder the device id is kept in; empty means the engine's data folder.
        std::filesystem::path dataFolder;
        // The screen reported when no display can be asked, in pixels and inches.
        int screenWidthPixels = 1080;
        int screenHeightPixels = 1920;
        double screenDiagonalInches = 5.5;
        // Report the screen above in place of the display's, so that a layout is the same everywhere.
        bool screenFixed = false;
    };

    struct Locale {
        std::string language; // lower case, such as "en"
        std::string country;  // upper case, such as "US"; may be empty
    };

    struct Screen {
        int widthPixels = 0;
        int heightPixels = 0;
        double diagonalInches = 0.0;
    };

    // Replaces the configuration; the device id is read again on its next use.
    static void configure(const Configuration& configuration);
    static void registerClass();

    // The kernel release from uname, such as "6.1.0-18-amd64".
    static std::string getSystemVersion();
    // The host name.
    static std::string getDeviceName();
    // The product name the firmware reports, else the machine type from uname.
    static std::string getDeviceModel();
    // Sixteen lower-case hexadecimal digits, made once and kept in the data folder (for this run only,
    // with a log line, when it cannot be kept there).
    static std::string getDeviceID();
    static Screen getScreen();
    static Locale getLocale();
    static bool isNetworkConnectionAvailable();

    // The locale of a POSIX locale name such as "de_AT.UTF-8@euro"; "C", "POSIX", empty and unreadable
    // names give en_US, as a Java runtime reports them.
    static Locale parseLocale(const char* name);
    // The screen of a display of that many pixels and dots per inch; what cannot be measured (no
    // pixels, no usable density) comes from the configuration, so nothing is ever divided by zero.
    static Screen screenOf(int widthPixels, int heightPixels, float dotsPerInch,
                           const Configuration& configuration);
};

} // namespace host
