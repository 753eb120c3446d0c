#pragma once

// The play screen's surroundings for the game dialogs: a running scene on a window of a chosen size and a
// screen of a chosen diagonal answered through the bridge, the game's settings on a temporary store, an
// application delegate that records its system alerts and quit and holds a recording match manager as
// the active one, and recording Java classes for analytics and the utility helper. The log is captured
// for the rig's life. Header-only: the support library does not link the game.

#include "Classes/Dialogs/BaseGameDialog.h"
#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/THumanPlayer.h"
#include "Support/LogCapture.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TemporaryStore.h"
#include "Support/ViewTestRig.h"

#include "Engine/Render/Sprite.h"
#include "Quillkit/Components/TDialog.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/RenderCapture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// One system alert as the delegate was asked to show it.
struct RecordedAlert {
    std::string title;
    std::string message;
    std::string cancel;
    std::vector<std::string> buttons;
    vexlo::TAppDelegateBase::AlertCallback callback;
};

// The delegate of the dialog tests: alerts are kept for the test to answer, quitting is noted.
class DialogTestDelegate : public InputTestDelegate {
public:
    void showSystemAlert(vexlo::TString* title, vexlo::TString* message, vexlo::TString* cancel) override {
        showSystemAlert(title, message, cancel, nullptr, nullptr);
    }
    void showSystemAlert(vexlo::TString* title, vexlo::TString* message, vexlo::TString* cancel,
                         vexlo::TArray* buttons, AlertCallback callback) override {
        RecordedAlert alert{text(title), text(message), text(cancel), {}, std::move(callback)};
        if (buttons) {
            for (engine::Ref* button : *buttons) {
                alert.buttons.push_back(text(static_cast<vexlo::TString*>(button)));
            }
        }
        alerts.push_back(std::move(alert));
    }
    void quitApp() override { ++quits; }
    using TAppDelegateBase::setGameMgr;

    std::vector<RecordedAlert> alerts;
    int quits = 0;

private:
    static std::string text(const vexlo::TString* value) { return value ? value->getCString() : "(null)"; }
};

// The active match manager: notes quitting, the level and new matches as "quit", "level 2", "new saved"
// or "new null".
class RecordingMatchMgr : public vexlo::TGameMgr {
public:
    int getStage() override { return 0; }
    void quitCurrentMatch() override { journal.push_back("quit"); }
    void setDifficultyLevel(vexlo::DifficultyLevel level) override {
        journal.push_back("level " + std::to_string(static_cast<int>(level)));
        TGameMgr::setDifficultyLevel(level);
    }
    void newMatch(vexlo::TSavedGame* saved) override {
        journal.push_back(saved ? "new saved" : "new null");
        lastSaved = saved;
    }

    std::vector<std::string> journal;
    const vexlo::TSavedGame* lastSaved = nullptr; // not retained: compared only
};

struct DialogRigLog {
    LogCapture log;
};

class DialogTestRig : private DialogRigLog, public ViewTestRig {
public:
    static constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";

    explicit DialogTestRig(const engine::Size& frameSize = engine::Size(1080.0f, 1920.0f),
                           double inches = 5.5)
        : ViewTestRig(frameSize), _screen(frameSize), _inches(inches),
          analytics("com/brenco/plugin/GoogleAnalyticsHelper", javaCalls),
          utility("com/brenco/plugin/UtilityHelper", javaCalls) {
        if (vexlo::TSettings* old = vexlo::TSettings::getInstance()) {
            old->release();
        }
        vexlo::Settings::initSharedInstance();
        installScreen();
        analytics.add("sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        utility.add("sLaunchAnotherApp", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        utility.add("sRateUs", "()V");
        utility.add("sSendFeedback", "(Ljava/lang/String;Ljava/lang/String;)V");

        _delegate = new DialogTestDelegate();
        _delegate->initRenderingConfig();
        _delegate->init();
        _delegate->setActiveGameType(vexlo::GameTypeClassic);
        _manager = new RecordingMatchMgr();
        _manager->init(vexlo::GameTypeClassic);
        _manager->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
        _manager->journal.clear();
        _delegate->setGameMgr(vexlo::GameTypeClassic, _manager);
    }
    ~DialogTestRig() {
        vexlo::GameDialogHooks::setHintQuery(nullptr);
        vexlo::GameDialogHooks::setElapsedTimeQuery(nullptr);
        vexlo::GameDialogHooks::setStatisticsStep(nullptr);
        overlay()->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::getCurrent().drain();
        _manager->release();
        _delegate->release();
        if (vexlo::TSettings* settings = vexlo::TSettings::getInstance()) {
            settings->release();
        }
        engine::JavaClassRegistry::getInstance().removeClass(kSystemUtil);
        vexlo::TNativeService::getInstance()->init();
        engine::AutoreleasePool::getCurrent().drain();
    }

    LogCapture& log() { return DialogRigLog::log; }
    // The dialog laid out and shown, with one frame run.
    template <typename Dialog>
    Dialog* open(Dialog* dialog) {
        dialog->layout();
        dialog->show();
        step(0.0f);
        return dialog;
    }
    // A tap at the node's centre, then a frame.
    void tapOn(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        tap(0, at.x, at.y);
        step(0.01f);
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    // A new headless window of the size; the delegate's rendering sizes follow at its next configuration.
    static void setWindow(const engine::Size& frameSize) {
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless("test", frameSize));
    }
    // The play screen's backdrop at the rendering size, without a dialog (`dialog` null) or with the laid
    // out dialog at its centre over it and the dim layer on the table, drawn offscreen; the picture is
    // also written as `name` in the test data folder. Needs a GL context.
    static std::unique_ptr<RenderCapture> picture(engine::Node* dialog, const std::string& name) {
        const engine::Size size = vexlo::getRenderingSize();
        engine::Node* screen = engine::Node::create();
        screen->setContentSize(size);
        if (engine::Sprite* backdrop = vexlo::TRcMgr::createSprite("backdrop-1.png")) {
            backdrop->setAnchorPoint(engine::Vec2::ZERO);
            backdrop->setScaleX(size.width / backdrop->getContentSize().width);
            backdrop->setScaleY(size.height / backdrop->getContentSize().height);
            screen->addChild(backdrop);
        }
        if (dialog) {
            dialog->retain();
            dialog->removeFromParent();
            dialog->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
            screen->addChild(dialog);
            dialog->release();
            if (auto* game = dynamic_cast<vexlo::BaseGameDialog*>(dialog)) {
                game->updateDimLayer(screen);
            }
        }
        auto capture = std::make_unique<RenderCapture>(screen, int(size.width), int(size.height),
                                                       engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
        if (!name.empty()) {
            const char* folder = std::getenv("QUILLKIT_DATA_DIR");
            const std::filesystem::path directory(folder && *folder ? folder : ".");
            std::filesystem::create_directories(directory);
            capture->image().saveToFile((directory / name).string());
        }
        if (dialog) {
            dialog->removeFromParent();
        }
        return capture;
    }

    // Whether the pixel of `dimmed` is the one of `plain` under black at 100 of 255, within 3 per channel.
    static bool isDimmedAt(const RenderCapture& dimmed, const RenderCapture& plain, int x, int y) {
        const engine::Color4B a = dimmed.at(x, y);
        const engine::Color4B b = plain.at(x, y);
        auto near = [](int value, int base) {
            const int expected = base * 155 / 255;
            return value >= expected - 3 && value <= expected + 3;
        };
        return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
    }

    // The device's answers from now on.
    void setScreen(const engine::Size& size, double inches) {
        _screen = size;
        _inches = inches;
        vexlo::TNativeService::getInstance()->init();
    }
    DialogTestDelegate* delegate() const { return _delegate; }
    RecordingMatchMgr* manager() const { return _manager; }
    static vexlo::Settings* settings() { return vexlo::Settings::getInstance(); }

    // The analytics events sent, as "category|action|label|value".
    std::vector<std::string> events() const {
        std::vector<std::string> sent;
        for (const RecordingJavaClass::Call& call : analytics.calls) {
            if (call.method == "sSendEvent" && call.arguments.size() == 4) {
                sent.push_back(textOf(call.arguments[0]) + "|" + textOf(call.arguments[1]) + "|" +
                               textOf(call.arguments[2]) + "|" + std::to_string(call.arguments[3].asLong()));
            }
        }
        return sent;
    }
    // The utility calls with their texts, as "method a b c".
    std::vector<std::string> utilityCalls() const {
        std::vector<std::string> made;
        for (const RecordingJavaClass::Call& call : utility.calls) {
            std::string line = call.method;
            for (const engine::JavaValue& argument : call.arguments) {
                line += " [" + textOf(argument) + "]";
            }
            made.push_back(line);
        }
        return made;
    }

private:
    engine::Size _screen;
    double _inches;

public:
    std::vector<std::string> javaCalls;
    RecordingJavaClass analytics;
    RecordingJavaClass utility;

private:
    static std::string textOf(const engine::JavaValue& value) {
        const std::string* text = value.asString();
        return text ? *text : "(null)";
    }
    void installScreen() {
        engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I", [this](engine::JavaValues&) {
            return engine::JavaValue::ofIntArray({int(_screen.width), int(_screen.height)});
        });
        registry.registerStaticMethod(
            kSystemUtil, "getScreenSizeInInches", "()D",
            [this](engine::JavaValues&) { return engine::JavaValue::ofDouble(_inches); });
        vexlo::TNativeService::getInstance()->init();
    }

    TemporaryStore _store;
    DialogTestDelegate* _delegate = nullptr;
    RecordingMatchMgr* _manager = nullptr;
};

} // namespace testing_support
