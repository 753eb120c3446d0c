#pragma once

#include <string>

namespace testing_support {

// Switches the process's numeric locale to one whose decimal mark is "," (German) for the life of the
// object, and back afterwards. Where the system has no such locale, it is compiled once per process into
// a temporary folder with localedef; when that is impossible too, isActive() is false and the test skips.
// Changes process-wide state: use it only in single-threaded tests.
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool isActive() const { return _active; }

private:
    std::string _previous;
    bool _active = false;
};

} // namespace testing_support
