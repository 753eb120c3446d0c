/*
 * Answers the engine's openURL bridge call: the handler takes the link from the arguments, openURL
 * encodes its blanks, and the result of LinkOpener goes back as the boolean.
 */
#include "Host/JavaClasses/EngineHelper.h"

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Scene/Application.h"
#include "Host/JavaClasses/LinkOpener.h"

namespace host {

std::string EngineHelper::encodeBlanks(const std::string& link) {
    std::string encoded;
    encoded.reserve(link.size());
    for (char c : link) {
        // Only the blank changes: "a b" becomes "a%20b", and a %20 already in the link stays as it
        // is.
        if (c == ' ') {
            encoded += "%20";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

bool EngineHelper::openURL(const std::string& link) {
    return LinkOpener::open(encodeBlanks(link), "openURL");
}

void EngineHelper::registerClass() {
    engine::JavaClassRegistry::getInstance().registerStaticMethod(
        engine::Application::kHelperClassPath, "openURL", "(Ljava/lang/String;)Z",
        [](engine::JavaValues& arguments) {
            // A missing or null link answers false without reaching LinkOpener.
            const std::string* link = arguments.empty() ? nullptr : arguments[0].asString();
            return engine::JavaValue::ofBoolean(link && openURL(*link));
        });
}

} // namespace host
