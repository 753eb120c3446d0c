#include "Host/JavaClasses/JavaClasses.h"

#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Host/JavaClasses/CryptoUtil.h"
#include "Host/JavaClasses/EngineHelper.h"
#include "Host/JavaClasses/GoogleAnalyticsHelper.h"
#include "Host/JavaClasses/ImageUtil.h"
#include "Host/JavaClasses/NativeMethods.h"
#include "Host/JavaClasses/NetworkUtil.h"

namespace host {

namespace {

using IdentifiedReport = void (*)(engine::JavaEnv*, engine::JavaClassRef, engine::JavaStringRef,
                                  std::uint8_t);

// The outcomes of the local game services go back through the system's native functions, as the
// platform's client reports them.
GameServices::Reports nativeReports() {
    GameServices::Reports reports;
    reports.signedIn = [](bool success) {
        if (engine::JavaEnv* env = javaEnvOfThisThread()) {
            Java_com_quillkit_util_NativeService_nativeOnGameClientSignedIn(env, nullptr, success ? 1 : 0);
        }
    };
    reports.signedOut = [](bool success) {
        if (engine::JavaEnv* env = javaEnvOfThisThread()) {
            Java_com_quillkit_util_NativeService_nativeOnGameClientSignedOut(env, nullptr, success ? 1 : 0);
        }
    };
    auto identified = [](IdentifiedReport report) {
        return [report](const std::string& id, bool success) {
            if (engine::JavaEnv* env = javaEnvOfThisThread()) {
                engine::JavaLocalRef<engine::JavaStringHandle> text(env, env->newStringUTF(id));
                report(env, nullptr, text.get(), success ? 1 : 0);
            }
        };
    };
    reports.scoreSubmitted = identified(&Java_com_quillkit_util_NativeService_nativeOnScoreSubmitted);
    reports.achievementReported =
        identified(&Java_com_quillkit_util_NativeService_nativeOnAchievementReported);
    return reports;
}

} // namespace

void registerJavaClasses(const JavaClassesConfiguration& configuration) {
    SystemUtil::configure(configuration.system);
    SystemUtil::registerClass();
    NetworkUtil::registerClass();
    CryptoUtil::registerClass();
    ImageUtil::registerClass();
    GoogleAnalyticsHelper::registerClass();
    UtilityHelper::configure(configuration.utility);
    UtilityHelper::registerClass();
    EngineHelper::registerClass();
    NativeService::configure(configuration.nativeService);
    NativeService::registerMethods();
    GameServices::configure(configuration.gameServices);
    GameServices::setReports(nativeReports());
    GameServices::registerMethods();
}

} // namespace host
