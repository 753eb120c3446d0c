/*
 * Opens real shared libraries through the loader and checks both outcomes: a found function can be
 * called through its typed pointer, and a failed open gives null with a message.
 */
#include "Engine/Platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::SharedLibrary;

TEST(SharedLibraryTest, ALoadedLibraryGivesItsFunctionsAndNoneItLacks) {
    std::string error;
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open("libc.so.6", &error);
    ASSERT_NE(library, nullptr) << error;
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library->find("strlen", length));
    EXPECT_EQ(length("four"), 4u);
    // Starts non-null, so the null check below proves that a failed find resets the pointer.
    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(library->find("no_such_function_in_libc", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(library->symbol("no_such_function_in_libc"), nullptr);
}

TEST(SharedLibraryTest, AMissingLibraryIsNullWithTheLoadersReason) {
    const char* const missing[] = {"libno-such-library.so.1", "/no/such/folder/libc.so.6"};
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(SharedLibrary::open(name, &error), nullptr);
        EXPECT_FALSE(error.empty());
        // The error text is optional: a null pointer is accepted.
        EXPECT_EQ(SharedLibrary::open(name, nullptr), nullptr);
    }
}

} // namespace
