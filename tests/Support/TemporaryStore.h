#pragma once

#include "Engine/Platform/KeyValueStore.h"
#include "Support/TemporaryFolder.h"

#include <string>

namespace testing_support {

// Puts the data folder and the key-value store singleton on a fresh temporary folder for the life of the
// object, so a test reads and writes a real store file of its own; the previous folder and file come back
// afterwards.
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    const std::string& filePath() const { return _filePath; }
    const TemporaryFolder& folder() const { return _folder; }
    // What the next run sees: the store forgets what it holds in memory and reads its file again.
    void reload() const { store()->reload(); }

private:
    TemporaryFolder _folder;
    std::string _filePath;
    std::string _previousOverride;
    std::string _previousFilePath;
};

} // namespace testing_support
