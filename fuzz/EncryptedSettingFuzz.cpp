// Arbitrary text stored under an encrypted settings key, read through the real cipher. The value read
// must be null or a non-empty text; settings loading must agree with it, and a text read must save and
// read back unchanged.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Host/JavaClasses/CryptoUtil.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TSettingsBase.h"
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

constexpr const char* kPlayerIdKey = "NetworkPlayerID";
constexpr const char* kPlayerAliasKey = "NetworkPlayerAlias";

vexlo::TSettingsBase* fuzzSettings() {
    static vexlo::TSettingsBase* settings = [] {
        engine::setLogSink([](std::string_view) {});
        // The Base64 decoder reports refusals on the standard output; keep the fuzzer's output readable.
        if (!std::freopen("/dev/null", "w", stdout)) {
            std::abort();
        }
        std::error_code error;
        // Saving a secret flushes the store, so it lives in memory-backed storage where there is some.
        static const testing_support::TemporaryFolder folder("EncryptedSettingFuzz",
                                                             std::filesystem::is_directory("/dev/shm", error)
                                                                 ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::path());
        engine::DataFolder::setOverride(folder.path());
        host::CryptoUtil::registerClass();
        vexlo::TNativeService::getInstance();
        return new vexlo::TSettingsBase();
    }();
    return settings;
}

void require(bool condition, const char* what, const std::string& detail) {
    if (!condition) {
        std::fprintf(stderr, "%s: %zu bytes\n", what, detail.size());
        std::abort();
    }
}

std::string textOf(const vexlo::TString* text) {
    return text ? text->getStdString() : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexlo::TSettingsBase* settings = fuzzSettings();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string stored(reinterpret_cast<const char*>(data), size);
    store->setStringForKey(kPlayerIdKey, stored);
    store->setStringForKey(kPlayerAliasKey, stored);

    vexlo::TString* plain = settings->loadSecret(kPlayerIdKey);
    require(!plain || !plain->getStdString().empty(), "an empty text instead of null", stored);

    settings->load();
    require(textOf(settings->getNetworkPlayerID()) == textOf(plain), "loading reads another player id",
            stored);
    require(textOf(settings->getNetworkPlayerAlias()) == textOf(plain), "loading reads another alias",
            stored);

    if (plain) {
        const std::string value = plain->getStdString();
        settings->saveSecret(kPlayerIdKey, plain);
        vexlo::TString* again = settings->loadSecret(kPlayerIdKey);
        require(again && again->getStdString() == value, "a text read does not save and read back", value);
    }
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
