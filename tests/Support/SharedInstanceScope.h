#pragma once

namespace testing_support {

// Leaves a manager's shared instance as the scope found it: one that code under test made on first use
// is released when the scope ends; one that was there before is kept. For the managers with
// getExistingInstance().
template <typename Manager>
class SharedInstanceScope {
public:
    SharedInstanceScope() : _before(Manager::getExistingInstance()) {}
    ~SharedInstanceScope() {
        Manager* now = Manager::getExistingInstance();
        if (now && now != _before) {
            now->release();
        }
    }
    SharedInstanceScope(const SharedInstanceScope&) = delete;
    SharedInstanceScope& operator=(const SharedInstanceScope&) = delete;

private:
    Manager* _before;
};

} // namespace testing_support
