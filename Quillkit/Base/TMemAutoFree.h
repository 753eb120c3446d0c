#pragma once

namespace vexlo {

// Frees a block from the C library's allocator when the guard goes away.
class TMemAutoFree {
public:
    explicit TMemAutoFree(void* block) : _block(block) {}
    virtual ~TMemAutoFree();
    TMemAutoFree(const TMemAutoFree&) = delete;
    TMemAutoFree& operator=(const TMemAutoFree&) = delete;

    void* get() const { return _block; }

private:
    void* _block = nullptr;
};

} // namespace vexlo
