#pragma once

#include <string>

namespace host {

// The desktop's side of the engine's own bridge class: links the engine is asked to open go through the
// link check and, when they pass, to the desktop's default handler.
class EngineHelper {
public:
    static void registerClass();
    // Blanks are written %20 first, as the platform's own link handling accepts them.
    static bool openURL(const std::string& link);
    static std::string encodeBlanks(const std::string& link);
};

} // namespace host
