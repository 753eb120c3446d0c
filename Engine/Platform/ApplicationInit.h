#pragma once

#include "Engine/Platform/Bridge/JavaEnv.h"

// The system's start-up entry. The platform's start-up calls it once on the main thread, before the
// window exists, with that thread's Java environment; it creates the application object
// (engine::Application::getInstance() answers it afterwards). The system defines it.
extern "C" void engine_application_init(engine::JavaEnv* env);
