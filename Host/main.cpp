// The desktop program. It starts as the platform's shell starts the system: the Java-side classes are
// registered, the system's start-up entry creates the application object, and the window, its view and
// the frame loop follow as the application asks for them.
#include "Engine/Base/Random.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Scene/Application.h"
#include "Host/DesktopHost.h"
#include "Host/HostOptions.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Host/JavaClasses/NativeMethods.h"
#include "Host/StartupTiming.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    host::StartupTiming timing(host::StartupTiming::Clock::now());
    host::HostOptions options;
    std::string error;
    if (!host::HostOptions::parse(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "tresko: %s\n%s", error.c_str(), host::HostOptions::usage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(host::HostOptions::usage(), stdout);
        return 0;
    }
    // The start-up entry loads the settings store: its folder must be known before.
    if (!options.dataDirectory.empty()) {
        engine::DataFolder::setOverride(options.dataDirectory);
    }
    if (options.seed) {
        engine::setRandomSeed(*options.seed);
    }
    host::JavaClassesConfiguration classes;
    if (options.screenWidth > 0) {
        classes.system.screenWidthPixels = options.screenWidth;
        classes.system.screenHeightPixels = options.screenHeight;
        classes.system.screenDiagonalInches = options.screenInches;
        classes.system.screenFixed = true;
    }
    host::registerJavaClasses(classes);
    engine_application_init(host::javaEnvOfThisThread());
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        std::fprintf(stderr, "tresko: the system made no application\n");
        return 1;
    }
    host::DesktopHost desktop(options, &timing);
    return desktop.run(*application);
}
