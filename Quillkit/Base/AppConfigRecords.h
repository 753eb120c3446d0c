#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vexlo {

// The configuration records the application delegate holds by value. Each constructor sets the defaults;
// the delegate's initialisation hooks overwrite them.

struct _app_info {
    std::string appName;
    std::string configName; // also the first part of the remote configuration's passphrase
    std::string appVer;
    int32_t appVerCode = 0;
    std::string appPackage;
    std::string appCompany;
    std::string appReviewURL;
    std::string appUpdateURL;
    std::string appListURL;

    // The version text read as a float, the way the remote configuration compares versions.
    float appVerFloat() const { return static_cast<float>(std::strtod(appVer.c_str(), nullptr)); }
};

struct _sys_info {
    std::string deviceName;
    std::string deviceModel;
    std::string systemPlatform;
    std::string systemVersion;
};

struct _startup_config {
    // The unnamed fields are read by nothing; they keep their places and defaults.
    int32_t reserved1 = 8888;
    int32_t reserved2 = 4;
    bool reserved3 = false;
    int32_t reserved4 = 0;
    int32_t reserved5 = 2;
    bool displayStats = false;
    int32_t frameRate = 60;    // frames per second
    bool autoRotation = false; // orientation changes are applied only while it is set
    int32_t reserved9 = 3;
    bool keepScreenOn = false;
    bool reserved11 = true;
};

struct _rendering_config {
    engine::Size landscapeSize;
    engine::Size portraitSize;
    engine::Rect landscapeTargetRect;
    engine::Rect portraitTargetRect;
};

struct _app_config {
    bool enabled = false;
    std::vector<std::string> urls;
    bool reserved3 = true; // read by nothing
};

} // namespace vexlo
