// The remote app configuration of TAppDelegateBase, against a local HTTP server.
#include "Quillkit/App/TAppDelegateBase.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/HttpTransfer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TCryptoUtils.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/FixedRandomSequence.h"
#include "Support/HeadlessDirector.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using engine::JavaClassRegistry;
using engine::JavaValue;
using engine::JavaValues;
using testing_support::FixedRandomSequence;
using testing_support::GameAppDelegateDouble;
using testing_support::LocalHttpServer;
using testing_support::LogCapture;
using vexlo::TString;

constexpr const char* kNetworkUtil = "com/quillkit/util/NetworkUtil";
constexpr const char* kCryptoUtil = "com/quillkit/util/CryptoUtil";
constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";
// With 3 as the drawn value, nonceOf gets a length of 10 + 3 % 6 = 13 characters. The tests and
// fetch share this list, because the expected nonce matches the drawn one only when both start
// from equal values.
const std::vector<std::uint32_t> kRandom = {3};

// The nonce the delegate draws from the fixed random sequence: its length first, then its characters.
std::string nonceOf(const std::vector<std::uint32_t>& values) {
    // A fresh sequence for each call starts again at the first value, so equal input gives the
    // same nonce however often it is asked for.
    FixedRandomSequence sequence(values);
    const int length = 10 + static_cast<int>(vexlo::TRandom::next() % 6);
    return vexlo::TStringUtils::generateRandomAlphaNumericString(length);
}

// The Java side the fetch needs: downloads through a blocking transfer, a stand-in cipher that mixes
// the key and the vector into every byte (so a wrong passphrase gives other bytes), and the device texts.
void registerJavaSide() {
    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    registry.registerStaticMethod(
        kNetworkUtil, "getDataFromURL", "(Ljava/lang/String;II)Ljava/lang/String;",
        [](JavaValues& arguments) {
            engine::HttpTransfer::Options options;
            options.url = *arguments[0].asString();
            options.connectTimeoutMs = arguments[1].asInt();
            options.idleTimeoutMs = arguments[2].asInt();
            engine::HttpTransfer::Result result = engine::HttpTransfer::perform(options);
            if (!result.isSuccess()) {
                return JavaValue::nullOf(engine::JavaKind::String);
            }
            return JavaValue::ofString(std::string(result.body.begin(), result.body.end()));
        });
    registry.registerStaticMethod(kCryptoUtil, "generateRandomIV", "(I)[B", [](JavaValues& arguments) {
        return JavaValue::ofByteArray(JavaValue::Bytes(static_cast<std::size_t>(arguments[0].asInt()), 0x5a));
    });
    // XOR undoes itself, so this one function serves both directions. With key byte 0x10 and
    // vector byte 0x5a the mask is 0x4a: 0x41 becomes 0x0b, and 0x0b becomes 0x41 again. Key and
    // vector repeat over longer data and must not be empty, as their sizes are divisors. The data
    // is copied first, so the caller's argument stays unchanged.
    auto cipher = [](JavaValues& arguments) {
        JavaValue::Bytes bytes = *arguments[0].asByteArray();
        const JavaValue::Bytes& key = *arguments[1].asByteArray();
        const JavaValue::Bytes& vector = *arguments[2].asByteArray();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()] ^ vector[i % vector.size()]);
        }
        return JavaValue::ofByteArray(bytes);
    };
    registry.registerStaticMethod(kCryptoUtil, "aesEncrypt", "([B[B[B)[B", cipher);
    registry.registerStaticMethod(kCryptoUtil, "aesDecrypt", "([B[B[B)[B", cipher);
}

// Fixture with a delegate that asks a local server through the registered Java methods. A test
// calls startDelegate first, then answerWith, then fetch: the path an answer is stored under is
// built by the delegate itself, so answerWith needs one that already exists.
class AppConfigTest : public ::testing::Test {
protected:
    // The attempt count is static and outlives each delegate, so it is reset here; a count left by
    // an earlier test would use up the requests this one is allowed.
    AppConfigTest() {
        registerJavaSide();
        _java.add(
            "showSystemAlert",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        _java.add("goRateApp", "()V");
        GameAppDelegateDouble::resetAppConfigAttemptCount();
    }
    ~AppConfigTest() override {
        // A test that never started a delegate has none to release.
        if (_delegate) {
            GameAppDelegateDouble::releaseSingletons();
            _delegate->release();
        }
        // The registry is shared by the whole process, so the lambdas registered for this test are
        // taken out again, class by class.
        for (const char* path : {kNetworkUtil, kCryptoUtil, kSystemUtil}) {
            JavaClassRegistry::getInstance().removeClass(path);
        }
        engine::AutoreleasePool::getCurrent().drain();
    }

    // A started delegate whose remote configuration asks the given paths of the local server.
    void startDelegate(const std::vector<std::string>& paths, bool enabled = true) {
        // The configuration is set before init so that the delegate has it from the start. The
        // journal is cleared last, so a test sees only what happens afterwards. The pointer is
        // simply overwritten: whoever starts a second delegate must release the first one before.
        vexlo::_app_config config;
        config.enabled = enabled;
        for (const std::string& path : paths) {
            config.urls.push_back(_server.urlFor(path));
        }
        _delegate = new GameAppDelegateDouble(_journal);
        _delegate->remoteConfig = config;
        _delegate->init();
        _journal.clear();
    }
    // The path of the request the delegate makes to the base path with the nonce.
    std::string requestPath(const std::string& basePath, const std::string& nonce) {
        // The delegate builds the full URL, and cutting off the server's address leaves path and
        // query: "/config" becomes "/config?app=Tresko&..." with the nonce at the end as
        // checkCode.
        const std::string url = _delegate->createGetAppConfigURL(_server.urlFor(basePath), nonce);
        return url.substr(_server.urlFor("").size());
    }
    void answerWith(const std::string& basePath, const std::string& body) {
        // The answer is stored under the path with its whole query, so it belongs to a request
        // with exactly this nonce. fetch draws from the same kRandom and therefore asks for this
        // path.
        _server.answer(requestPath(basePath, nonceOf(kRandom)), 200, body);
    }
    // Runs the fetch on this thread, then the frame that applies an accepted answer.
    void fetch() {
        FixedRandomSequence random(kRandom);
        _delegate->doGetAppConfigAsync();
        _director.step(0.0f);
    }
    std::size_t requestsTo(const std::string& basePath) const {
        std::size_t count = 0;
        for (const LocalHttpServer::Request& request : _server.getRequests()) {
            // The question mark ends the base path, so a count for "/1" does not take in a request
            // to "/10?app=...".
            if (request.path.starts_with(basePath + "?")) {
                ++count;
            }
        }
        return count;
    }
    bool alertShown() const {
        for (const auto& call : _java.calls) {
            if (call.method == "showSystemAlert") {
                return true;
            }
        }
        return false;
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(1080.0f, 1920.0f)};
    testing_support::Journal _journal;
    testing_support::RecordingJavaClass _java{"com/quillkit/util/NativeService", _journal, "java:"};
    LocalHttpServer _server;
    GameAppDelegateDouble* _delegate = nullptr;
};

TEST_F(AppConfigTest, APlainAnswerWithTheCheckCodeReplacesTheLinks) {
    startDelegate({"/config"});
    const std::string nonce = nonceOf(kRandom);
    // The check code is the nonce of the request, which is what makes the answer acceptable. The
    // version code 10000 equals the one the app sends about itself, so the answer offers no
    // update.
    answerWith("/config", "Encrypted=0\nCheckCode=" + nonce +
                              "\nAppReviewURL=https://review.example\nAppUpdateURL=https://update.example\n"
                              "AppListURL=\nAppLatestVerCode=10000\n");
    fetch();
    const vexlo::_app_info& info = _delegate->getAppInfo();
    EXPECT_EQ(info.appReviewURL, "https://review.example");
    EXPECT_EQ(info.appUpdateURL, "https://update.example");
    EXPECT_EQ(info.appListURL, "market://search?q=pub:Greyfen%20Games"); // an empty value changes nothing
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(_server.getRequests().size(), 1u);
    EXPECT_EQ(GameAppDelegateDouble::getAppConfigAttemptCount(), 1);
}

TEST_F(AppConfigTest, AnEncryptedAnswerIsReadUnderTheNameAndTheNonce) {
    // Both spellings of the flag must turn on decryption. The link ends with the flag, so a link
    // from the first round could not pass in the second.
    for (const char* flag : {"true", "1"}) {
        // Each round starts like a new process: the static count goes back to zero, and the
        // delegate of the round before is released.
        GameAppDelegateDouble::resetAppConfigAttemptCount();
        if (_delegate) {
            GameAppDelegateDouble::releaseSingletons();
            _delegate->release();
        }
        startDelegate({"/config"});
        const std::string nonce = nonceOf(kRandom);
        const std::string inner = "CheckCode=" + nonce + "\nAppListURL=https://list.example/" + flag;
        // The passphrase is the app name followed by the nonce, so it changes with the request.
        // The check code sits inside the encrypted part; the outer text has none.
        const std::string data = vexlo::TCryptoUtils::aesQuickEncrypt(
            inner.data(), static_cast<unsigned>(inner.size()), "Tresko" + nonce);
        ASSERT_FALSE(data.empty());
        answerWith("/config", std::string("Encrypted=") + flag + "\nData=" + data + "\n");
        fetch();
        EXPECT_EQ(_delegate->getAppInfo().appListURL, std::string("https://list.example/") + flag);
    }
}

TEST_F(AppConfigTest, AWrongCheckCodeOrPassphraseFailsBothAttempts) {
    struct Case {
        std::string name;
        std::function<std::string(const std::string& nonce)> body;
    };
    const Case cases[] = {
        {"wrong code",
         [](const std::string&) { return std::string("CheckCode=other\nAppListURL=https://x.example\n"); }},
        {"no code", [](const std::string&) { return std::string("AppListURL=https://x.example\n"); }},
        {"other passphrase",
         [](const std::string& nonce) {
             const std::string inner = "CheckCode=" + nonce + "\nAppListURL=https://x.example";
             return "Encrypted=true\nData=" +
                    vexlo::TCryptoUtils::aesQuickEncrypt(inner.data(), static_cast<unsigned>(inner.size()),
                                                         "Other" + nonce);
         }},
        {"encrypted flag in other case",
         [](const std::string& nonce) {
             // Code and passphrase are both right here; what fails is the flag. TRUE does not
             // count as encrypted, and the outer text carries no check code of its own.
             const std::string inner = "CheckCode=" + nonce;
             return "Encrypted=TRUE\nData=" +
                    vexlo::TCryptoUtils::aesQuickEncrypt(inner.data(), static_cast<unsigned>(inner.size()),
                                                         "Tresko" + nonce);
         }},
    };
    for (const Case& c : cases) {
        GameAppDelegateDouble::resetAppConfigAttemptCount();
        if (_delegate) {
            GameAppDelegateDouble::releaseSingletons();
            _delegate->release();
        }
        // The index of the case gives each round its own path, "/0" to "/3". The server keeps the
        // requests of earlier rounds, and a shared path would add their counts together.
        const std::string base = "/" + std::to_string(&c - cases);
        startDelegate({base, "/second"});
        answerWith(base, c.body(nonceOf(kRandom)));
        // The second address has a valid answer, so a delegate that moved on to it would change
        // the link. That it stays unasked shows that both attempts go to the first address.
        answerWith("/second", "CheckCode=" + nonceOf(kRandom) + "\nAppListURL=https://second.example\n");
        fetch();
        EXPECT_EQ(requestsTo(base), 2u) << c.name;
        EXPECT_EQ(requestsTo("/second"), 0u) << c.name;
        EXPECT_EQ(_delegate->getAppInfo().appListURL, "market://search?q=pub:Greyfen%20Games") << c.name;
    }
}

TEST_F(AppConfigTest, TheProcessMakesAtMostTwoRequests) {
    startDelegate({"/missing", "/second"});
    answerWith("/second", "CheckCode=" + nonceOf(kRandom) + "\n");
    fetch(); // /missing answers 404: two failed attempts
    EXPECT_EQ(requestsTo("/missing"), 2u);
    EXPECT_EQ(requestsTo("/second"), 0u);
    // The count already stands at 2, so this fetch makes no request and the total below stays as
    // it was.
    fetch();
    EXPECT_EQ(_server.getRequests().size(), 2u);
    EXPECT_EQ(GameAppDelegateDouble::getAppConfigAttemptCount(), 2);
}

TEST_F(AppConfigTest, ANewerVersionOffersTheUpdate) {
    startDelegate({"/config"});
    struct Case {
        const char* version;
        const char* versionCode;
        bool alert;
    };
    // The app is version 1.0 with code 10000. A version code decides alone when there is one: 9999
    // offers nothing although 2.0 is newer. With an empty code the version texts are compared, so
    // 1.1 offers the update and 1.0 does not.
    const Case cases[] = {
        {"", "10001", true}, {"", "10000", false}, {"2.0", "9999", false},
        {"1.1", "", true},   {"1.0", "", false},
    };
    for (const Case& c : cases) {
        // alertShown looks through all recorded calls, so an alert from the case before would
        // otherwise count for this one.
        _java.calls.clear();
        _delegate->processLatestAppVersion(TString::create(c.version), TString::create(c.versionCode));
        EXPECT_EQ(alertShown(), c.alert) << c.version << "/" << c.versionCode;
    }
}

TEST_F(AppConfigTest, TheUpdateAlertOpensTheStoreOnItsButton) {
    startDelegate({"/config"});
    _delegate->showAppNeedUpdateAlert();
    ASSERT_EQ(_java.calls.size(), 1u);
    const JavaValues& arguments = _java.calls[0].arguments;
    EXPECT_EQ(arguments[0], JavaValue::ofString("New App Update"));
    EXPECT_EQ(arguments[1], JavaValue::ofString("A newer version of Tresko has been released."));
    EXPECT_EQ(arguments[2], JavaValue::ofString("OK"));
    EXPECT_EQ(arguments[3], JavaValue::ofString("Update App"));
    EXPECT_EQ(arguments[4], JavaValue::nullOf(engine::JavaKind::String));
    const std::int64_t id = arguments[5].asLong();
    ASSERT_NE(id, 0);

    _journal.clear();
    // Button 0 opens the store, while -1 for the second alert below does nothing.
    vexlo::TSystemAlertCallbacks::run(id, 0);
    EXPECT_EQ(_journal, std::vector<std::string>{"java:goRateApp"});
    _delegate->showAppNeedUpdateAlert();
    _journal.clear();
    vexlo::TSystemAlertCallbacks::run(_java.calls.back().arguments[5].asLong(), -1);
    EXPECT_TRUE(_journal.empty());
}

TEST_F(AppConfigTest, TheRequestCarriesTheAppAndTheDeviceEncoded) {
    startDelegate({"/config"});
    // The fractions are cut off, not rounded: 1080.6 is sent as 1080. No SystemUtil methods are
    // registered yet, so the URL carries the fallbacks: an empty osVer, -1 inches and en_US.
    _director.director()->setOpenGLView(
        engine::GLView::createHeadless("test", engine::Size(1080.6f, 1920.2f)));
    EXPECT_EQ(_delegate->createGetAppConfigURL("https://config.example/get", "abc123"),
              "https://config.example/get?app=Tresko&appVer=1.0&appVerCode=10000&os=Android&osVer=&type=Phone"
              "&size=1080x1920&sizeIn=-1&locale=en_US&checkCode=abc123");

    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    double inches = 6.5;
    registry.registerStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D",
                                  [&inches](JavaValues&) { return JavaValue::ofDouble(inches); });
    registry.registerStaticMethod(kSystemUtil, "getLocaleLanguage", "()Ljava/lang/String;",
                                  [](JavaValues&) { return JavaValue::ofString("de"); });
    registry.registerStaticMethod(kSystemUtil, "getLocaleCountry", "()Ljava/lang/String;",
                                  [](JavaValues&) { return JavaValue::ofString("AT"); });
    registry.registerStaticMethod(kSystemUtil, "getSystemVersion", "()Ljava/lang/String;",
                                  [](JavaValues&) { return JavaValue::ofString("6.1 x&y=z"); });
    {
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    // The system version holds a space, an ampersand and an equals sign. Unescaped, "x&y=z" would
    // end osVer early and add a parameter named y.
    std::string url = _delegate->createGetAppConfigURL("http://h/c", "n");
    EXPECT_NE(url.find("&osVer=6.1%20x%26y%3Dz&type=Phone&"), std::string::npos) << url;
    EXPECT_NE(url.find("&sizeIn=6.5&locale=de_AT&"), std::string::npos) << url;
    // The registered lambda holds this variable by reference, so the next URL sees the change. 6.5
    // inches still counts as a phone and 6.6 as a tablet.
    inches = 6.6;
    url = _delegate->createGetAppConfigURL("http://h/c", "n");
    EXPECT_NE(url.find("&type=Tablet&"), std::string::npos) << url;
}

TEST_F(AppConfigTest, TheLogShowsNeitherTheCheckCodeNorTheData) {
    startDelegate({"/config"});
    const std::string nonce = nonceOf(kRandom);
    const std::string inner = "CheckCode=" + nonce + "\nAppListURL=https://l";
    const std::string data = vexlo::TCryptoUtils::aesQuickEncrypt(
        inner.data(), static_cast<unsigned>(inner.size()), "Tresko" + nonce);
    // The answer carries a check code and a link both inside the data and outside. The outer link
    // must lose: the one applied at the end comes from the decrypted part.
    answerWith("/config",
               "Encrypted=true\nData=" + data + "\nCheckCode=" + nonce + "\nAppListURL=https://plain");
    LogCapture log;
    fetch();
    // Both flags make sure the expected lines were logged at all; with an empty log the checks in
    // the loop would pass without testing anything.
    bool request = false;
    bool answer = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(nonce), std::string::npos) << line;
        EXPECT_EQ(line.find(data), std::string::npos) << line;
        if (line.starts_with("Get app config from URL: ")) {
            request = true;
            EXPECT_NE(line.find("&checkCode=***"), std::string::npos) << line;
        }
        if (line.starts_with("App config got: ")) {
            answer = true;
            EXPECT_EQ(line,
                      "App config got: Encrypted=true\nData=***\nCheckCode=***\nAppListURL=https://plain");
        }
    }
    EXPECT_TRUE(request);
    EXPECT_TRUE(answer);
    EXPECT_EQ(_delegate->getAppInfo().appListURL, "https://l");
}

// Waits, frame by frame, until the condition holds; false after ten seconds.
bool runUntil(testing_support::HeadlessDirector& director, const std::function<bool()>& condition) {
    // A thousand rounds with a sleep of 10 ms give the ten seconds. The frame comes before the
    // check, because a fetched answer is applied by a frame on this thread.
    for (int i = 0; i < 1000; ++i) {
        director.step(0.0f);
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(AppConfigTest, TheFetchRunsOnABackgroundThreadOnlyWhenEnabled) {
    startDelegate({"/config"}, false);
    const std::string nonce = nonceOf(kRandom);
    // Lives to the end of the test, because the nonce is drawn only after the fetch has been
    // started further down.
    FixedRandomSequence random(kRandom);
    answerWith("/config", "CheckCode=" + nonce + "\nAppListURL=https://async.example\n");
    _delegate->getAppConfigAsync(); // switched off: nothing starts
    EXPECT_EQ(_delegate->appConfigFetches.load(), 0);
    GameAppDelegateDouble::releaseSingletons();
    _delegate->release();
    _delegate = nullptr;
    startDelegate({"/config"});
    _delegate->getAppConfigAsync();
    ASSERT_TRUE(runUntil(_director,
                         [this] { return _delegate->getAppInfo().appListURL == "https://async.example"; }));
    EXPECT_NE(_delegate->appConfigFetches.load(), 0);
    // One request in all: had the switched-off start made a thread, it would have asked too.
    EXPECT_EQ(_server.getRequests().size(), 1u);
}

TEST_F(AppConfigTest, AdUnitIdsAreTheTextsBetweenTheCommas) {
    startDelegate({"/config"}, false);
    struct Case {
        TString* text;
        std::vector<std::string> ids;
    };
    // Brackets are optional and do not become part of an id. An empty list and a null text both
    // give an empty array, not a null one, so the result can be counted without a check.
    const Case cases[] = {
        {TString::create("[one,two,three]"), {"one", "two", "three"}},
        {TString::create("one,two"), {"one", "two"}},
        {TString::create("[]"), {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        vexlo::TArray* ids = _delegate->parseAdUnitIds(c.text);
        ASSERT_NE(ids, nullptr);
        std::vector<std::string> texts;
        for (int i = 0; i < ids->count(); ++i) {
            texts.push_back(static_cast<TString*>(ids->getObjectAtIndex(i))->getCString());
        }
        EXPECT_EQ(texts, c.ids);
    }
}

} // namespace
