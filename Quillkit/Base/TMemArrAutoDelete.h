#pragma once

namespace vexlo {

// Deletes an array made with new[] when the guard goes away.
template <typename T>
class TMemArrAutoDelete {
public:
    explicit TMemArrAutoDelete(T* array) : _array(array) {}
    virtual ~TMemArrAutoDelete() { delete[] _array; }
    TMemArrAutoDelete(const TMemArrAutoDelete&) = delete;
    TMemArrAutoDelete& operator=(const TMemArrAutoDelete&) = delete;

    T* get() const { return _array; }

private:
    T* _array = nullptr;
};

} // namespace vexlo
