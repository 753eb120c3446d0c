#include "Engine/Scene/Application.h"

namespace engine {

namespace {

Application* currentApplication = nullptr;

} // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication;
}

} // namespace engine
