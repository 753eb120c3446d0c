#pragma once

#include <string>

namespace host {

// Points the settings store at the folder given with --data-dir.
void applyDataDirectory(const std::string& folder);

} // namespace host
