#include "Support/TemporaryStore.h"

#include "Engine/Platform/DataFolder.h"

namespace testing_support {

TemporaryStore::TemporaryStore() {
    _previousOverride = engine::DataFolder::getOverride();
    // Set before the store is first used, so that it never reads the user's own data folder.
    engine::DataFolder::setOverride(_folder.path());
    _filePath = engine::DataFolder::getPath() + engine::KeyValueStore::kFileName;
    _previousFilePath = store()->getFilePath();
    store()->setFilePath(_filePath);
}

TemporaryStore::~TemporaryStore() {
    store()->setFilePath(_previousFilePath);
    engine::DataFolder::setOverride(_previousOverride);
}

} // namespace testing_support
