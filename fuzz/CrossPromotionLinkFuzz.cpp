// Arbitrary downloaded text taken as the sibling app's link: it goes through the download's text
// conversion, the menu's id= parameter and the launch over the bridge to the desktop's link check. What
// reaches the browser must be nothing or a link that passes the check, and the parameter must be a
// suffix of the link.
#include "Classes/Dialogs/GameDialog.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Host/JavaClasses/NetworkUtil.h"
#include "Host/JavaClasses/UtilityHelper.h"
#include "Quillkit/App/UtilityHelper.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TNetworkUtils.h"
#include "Quillkit/Base/TString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string s_download;            // what the stand-in download answers
std::vector<std::string> s_opened; // links handed to the browser

void setUp() {
    static bool done = [] {
        engine::setLogSink([](std::string_view) {});
        engine::JavaClassRegistry::getInstance().registerStaticMethod(
            host::NetworkUtil::kClassPath, "getDataFromURL", "(Ljava/lang/String;II)Ljava/lang/String;",
            [](engine::JavaValues&) { return engine::JavaValue::ofString(s_download); });
        host::UtilityHelper::registerClass();
        host::LinkOpener::setLauncher([](const std::string& link) {
            s_opened.push_back(link);
            return true;
        });
        vexlo::TNativeService::getInstance();
        return true;
    }();
    (void)done;
}

void require(bool condition, const char* what, const std::string& link, const std::string& detail) {
    if (!condition) {
        std::fprintf(stderr, "%s\n  link:   %s\n  detail: %s\n", what, link.c_str(), detail.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    s_download.assign(reinterpret_cast<const char*>(data), size);
    s_opened.clear();

    vexlo::TString* text = vexlo::TNetworkUtils::getStringFromURL(
        vexlo::TString::create("https://example.invalid/link"), vexlo::StringEncodingDefault, 1000, 1000);
    const std::string link = text ? text->getCString() : "";
    const std::string parameter = vexlo::GameDialog::linkParameter(link);
    require(parameter.size() <= link.size() &&
                link.compare(link.size() - parameter.size(), parameter.size(), parameter) == 0,
            "the parameter is not a suffix of the link", link, parameter);

    vexlo::UtilityHelper::getInstance()->launchAnotherApp("com.example.sibling", "Sibling", "0", link,
                                                          parameter);
    require(s_opened.size() <= 1, "one launch opened several links", link, std::to_string(s_opened.size()));
    if (!s_opened.empty()) {
        require(s_opened.front() == link, "another link was opened", link, s_opened.front());
        require(host::LinkOpener::check(s_opened.front()), "an unchecked link was opened", link, "");
    } else {
        require(!host::LinkOpener::check(link), "a link that passes the check was not opened", link, "");
    }
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
