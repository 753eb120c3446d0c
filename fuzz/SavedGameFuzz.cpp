// Arbitrary text stored under a saved-match key. Loading must never crash, hang or leak; a match it
// accepts must save (or be refused with the marker and a false answer) and load back, and from then on
// its text must stay the same through every further save and load.
#include "Classes/GameModel/SavedGame.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/Base/TString.h"
#include "Support/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kKey = "QuickSaveMatch";

// Saves flush the store, so it lives in memory-backed storage where there is some.
engine::KeyValueStore* fuzzStore() {
    static engine::KeyValueStore* store = [] {
        engine::setLogSink([](std::string_view) {});
        std::error_code error;
        static const testing_support::TemporaryFolder folder("SavedGameFuzz",
                                                             std::filesystem::is_directory("/dev/shm", error)
                                                                 ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::path());
        engine::DataFolder::setOverride(folder.path());
        return engine::KeyValueStore::getInstance();
    }();
    return store;
}

void require(bool condition, const char* what, const std::string& first, const std::string& second) {
    if (!condition) {
        std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, first.c_str(), second.c_str());
        std::abort();
    }
}

// Saves the record and loads it back; false when save refused it (which it may only do with the marker).
bool saveAndLoad(vexlo::SavedGame* record, std::string& written, vexlo::SavedGame*& loaded) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!vexlo::SavedGame::save(record, kKey)) {
        // Only a time whose written form moves a sum out of range can be refused here.
        require(store->getStringForKey(kKey) == "incorrect-save", "refused without the marker",
                store->getStringForKey(kKey), "");
        return false;
    }
    written = store->getStringForKey(kKey);
    loaded = vexlo::SavedGame::load(kKey);
    require(loaded != nullptr, "a saved match does not load back", written, "<refused>");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzStore()->setStringForKey(kKey, std::string(reinterpret_cast<const char*>(data), size));
    vexlo::SavedGame* record = vexlo::SavedGame::load(kKey);
    std::string first;
    vexlo::SavedGame* again = nullptr;
    if (record && saveAndLoad(record, first, again)) {
        // A move read without one of its lists writes it as an empty list, so the first text may differ
        // from the second in exactly that; from the second on, the text must be stable.
        std::string second;
        vexlo::SavedGame* third = nullptr;
        require(saveAndLoad(again, second, third), "a loaded match is refused by save", first, "<refused>");
        std::string rewritten = third->getSavedString()->getStdString();
        require(rewritten == second, "saved text keeps changing", second, rewritten);
    }
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
