#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// The one GL context of a test program: a hidden window (offscreen under CTest) with the GLES2 renderer
// installed, made on first use and kept until the program ends. Tests that need pixels start with
// REQUIRE_GL_CONTEXT(), which skips them, with the reason, where no context can be made.
class GLTestContext {
public:
    static bool isAvailable();
    static const std::string& getUnavailableReason();
    // Puts the GLES2 renderer back after a test switched to the null one.
    static void reinstall();
};

} // namespace testing_support

#define REQUIRE_GL_CONTEXT()                                                                                 \
    do {                                                                                                     \
        if (!::testing_support::GLTestContext::isAvailable()) {                                              \
            GTEST_SKIP() << "no GL context: " << ::testing_support::GLTestContext::getUnavailableReason();   \
        }                                                                                                    \
    } while (0)
