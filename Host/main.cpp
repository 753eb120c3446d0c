// The desktop program: the window, the event loop and the application behind them.
#include "Host/DesktopHost.h"
#include "Host/HostOptions.h"
#include "Host/ShowcaseApplication.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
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
    // Until the game is part of the build, the window shows the engine's drawables.
    host::ShowcaseApplication application;
    host::DesktopHost desktop(options);
    return desktop.run(application);
}
