/*
 * Registers the desktop's Java-side classes in one call, giving the system, utility and
 * game-services classes their settings just before each is registered, so that none is reachable
 * with its settings still unset.
 */
#include "Host/JavaClasses.h"

#include "Host/CryptoUtil.h"
#include "Host/GoogleAnalyticsHelper.h"
#include "Host/NetworkUtil.h"

namespace host {

void registerJavaClasses(const JavaClassesConfiguration& configuration) {
    SystemUtil::configure(configuration.system);
    SystemUtil::registerClass();
    NetworkUtil::registerClass();
    CryptoUtil::registerClass();
    GoogleAnalyticsHelper::registerClass();
    UtilityHelper::configure(configuration.utility);
    UtilityHelper::registerClass();
    GameServices::configure(configuration.gameServices);
    GameServices::registerMethods();
}

} // namespace host
