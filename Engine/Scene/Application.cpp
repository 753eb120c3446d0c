/*
 * Tracks the current application object through its constructor and destructor, and passes link
 * requests to the Java helper class.
 */
#include "Engine/Scene/Application.h"

#include "Engine/Platform/Bridge/JavaHelper.h"

namespace engine {

namespace {

Application* currentApplication = nullptr;

} // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    // Destroying an older object must not clear the entry of a newer one.
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication;
}

bool Application::openURL(const std::string& url) {
    return JavaHelper::callStaticBooleanMethod(kHelperClassPath, "openURL", "(Ljava/lang/String;)Z", url);
}

} // namespace engine
