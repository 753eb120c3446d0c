#pragma once

#include <cerrno>
#include <unistd.h>

namespace engine {

// Owns a POSIX file descriptor and closes it when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    ~FileDescriptor() {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return _descriptor; }
    bool isOpen() const { return _descriptor >= 0; }
    // Closes now, so that a failing close (a delayed write error) is seen; 0 or an errno value.
    int close() {
        int descriptor = _descriptor;
        _descriptor = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }

private:
    int _descriptor;
};

} // namespace engine
