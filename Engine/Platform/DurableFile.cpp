/*
 * Reads whole files and replaces them by way of a temporary file. replace runs its steps as a
 * chain in which the first failure fills the Outcome and skips the rest. Until the rename the
 * target is untouched; after it only the folder sync can fail, and the new content stays. Errors
 * travel as errno values, and nothing is logged here.
 */
#include "Engine/Platform/DurableFile.h"

#include "Engine/Platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// 0 when every byte was written, else the errno value.
int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

} // namespace

int DurableFile::readAll(const std::string& path, std::string& content) {
    content.clear();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        return errno;
    }
    struct stat info {};
    // The size only saves reallocations; the loop below reads to the end whatever it says.
    if (fstat(file.get(), &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, so that no later call can change errno before it is returned.
            int error = errno;
            content.clear();
            return error;
        }
        if (count == 0) {
            return 0;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

DurableFile::Outcome DurableFile::replace(const std::string& path, std::string_view bytes, mode_t mode) {
    std::string temporaryPath = temporaryPathFor(path);
    Outcome outcome;
    {
        FileDescriptor temporary(
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (!temporary.isOpen()) {
            outcome = {errno, "open", false};
        } else if (int error = writeAll(temporary.get(), bytes); error != 0) {
            outcome = {error, "write", false};
        } else if (::fsync(temporary.get()) != 0) {
            outcome = {errno, "sync", false};
        } else if (int closeError = temporary.close(); closeError != 0) {
            outcome = {closeError, "close", false};
        }
    }
    if (outcome.succeeded() && ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        outcome = {errno, "rename", false};
    }
    // Also runs when the open failed; the result of unlink is ignored, so the outcome keeps the
    // first error.
    if (!outcome.succeeded()) {
        ::unlink(temporaryPath.c_str());
        return outcome;
    }
    // Set before the folder sync, since the rename has already put the new content in place.
    outcome.replaced = true;
    if (int error = syncFolder(folderOf(path)); error != 0) {
        outcome.error = error;
        outcome.step = "sync folder";
    }
    return outcome;
}

std::string DurableFile::folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "saves/a.dat" gives "saves", while "/a.dat" gives "/" rather than an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

int DurableFile::syncFolder(const std::string& folder) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen()) {
        return errno;
    }
    if (::fsync(descriptor.get()) != 0 && errno != EINVAL) {
        return errno;
    }
    return 0;
}

} // namespace engine
