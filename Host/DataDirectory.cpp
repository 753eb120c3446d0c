#include "Host/DataDirectory.h"

#include <cstdlib>

namespace host {

// ADAPTER until the engine's data folder (Engine/Platform/DataFolder.h) is in this build: the store
// honours QUILLKIT_DATA_DIR, so the option sets it. Replace the body with
// engine::DataFolder::setOverride(folder) once that class exists.
void applyDataDirectory(const std::string& folder) {
    ::setenv("QUILLKIT_DATA_DIR", folder.c_str(), 1);
}

} // namespace host
