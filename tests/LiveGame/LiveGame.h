#pragma once

// The real game started inside the test process: its own application delegate, managers, scenes and
// store on a folder of the caller's, driven frame by frame and touch by touch through the engine's input
// entry point. Tests, benchmarks and fuzz targets share it.

#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexlo {
class AreaCards;
class CardAreaView;
class ClassicGameMgr;
class GamePlayView;
class MainLayer;
class RootLayer;
class SavedGame;
class Settings;
class TAppDelegateBase;
class TButton;
class UICard;
class UIPile;
} // namespace vexlo

namespace testing_support {

class HeadlessDirector;
class TemporaryFolder;

struct LiveGameOptions {
    // Every shuffle of the run draws from a generator seeded with it.
    std::uint32_t seed = 1;
    // After the first deal a new match at this level is dealt, as the game dialog deals it; none keeps
    // the game's own first match.
    std::optional<vexlo::DifficultyLevel> level;
    // The one-time tips and the first hint are marked as already shown before the start.
    bool tipsShown = true;
    // An existing data folder (left in place afterwards); empty makes a fresh temporary one.
    std::string dataFolder;
    // The window in pixels and the screen that the game is told of in place of a display's.
    engine::Size window{540.0f, 960.0f};
    int screenWidthPixels = 1080;
    int screenHeightPixels = 1920;
    double screenDiagonalInches = 5.5;
    // Draws every frame on the offscreen GL context; without one the run stays headless (see hasGL).
    bool useGL = false;
    // Runs on the data folder before the start-up reads it, for a store prepared by an earlier run.
    std::function<void()> prepareStore;
};

class LiveGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    enum class BarButton { Undo, Hint, Game, Themes, Settings };

    explicit LiveGame(LiveGameOptions options = {});
    // Takes the game down and puts the director, the singletons and the data folder back.
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Launch, loading screen, preload and the first deal (and the option's level), until the table
    // settles. False, with the reason in getFailure(), when the game did not come up.
    bool start();
    const std::string& getFailure() const { return _failure; }
    bool hasGL() const { return _gl; }
    const LiveGameOptions& getOptions() const { return _options; }
    const std::string& getDataFolder() const { return _dataFolder; }
    std::string getStoreFilePath() const;

    // Frames
    // -------------------------------------------------------------------------------------------------
    void step(int frames = 1);
    // The game time of each frame from now on, kFrameSeconds unless set; long frames play faster.
    void setFrameSeconds(float seconds) { _frameSeconds = seconds > 0.0f ? seconds : kFrameSeconds; }
    float getFrameSeconds() const { return _frameSeconds; }
    // Game time since the start-up's first frame.
    double getGameSeconds() const { return _gameSeconds; }
    // No card moves, no completed run is waiting to leave, no effect runs and the play view takes the
    // player's actions again.
    bool isSettled() const;
    // Frames until the table has been settled for a few frames running; false after `limitSeconds` of game
    // time without.
    bool settle(float limitSeconds = 10.0f);
    // The same, also ending (true) as soon as `done` answers true.
    bool settle(float limitSeconds, const std::function<bool()>& done);

    // The game's pieces (null before start or while absent) ------------------------------------------------
    vexlo::TAppDelegateBase* getDelegate() const { return _delegate; }
    vexlo::ClassicGameMgr* getGameMgr() const;
    vexlo::RootLayer* getRootLayer() const;
    vexlo::MainLayer* getMainLayer() const;
    vexlo::GamePlayView* getGamePlayView() const;
    vexlo::Settings* getSettings() const;
    vexlo::TButton* getBarButton(BarButton button) const;

    // World points where a finger lands -----------------------------------------------------------------
    // The visible strip of a card in its pile (its middle when nothing lies over it).
    engine::Vec2 cardPoint(const vexlo::UICard* card) const;
    // The top card of a pile, or the place of its first card when it is empty.
    engine::Vec2 pilePoint(const vexlo::UIPile* pile) const;
    engine::Vec2 stockPoint() const;
    engine::Vec2 buttonPoint(BarButton button) const;
    // The middle of any node, such as a dialog's button.
    engine::Vec2 nodePoint(const engine::Node* node) const;
    // A point of the table that is on no column, no scroll button and not on the bar (where a double tap
    // asks for a hint and a sideways stroke takes a move back); none when the columns cover the table.
    std::optional<engine::Vec2> emptyTablePoint() const;
    bool isPointOnScreen(const engine::Vec2& point) const;
    // Whether a finger at the point lands inside the node's box: scrolled-away cards of a long column
    // lie outside their pile's.
    static bool isPointInside(const engine::Node* node, const engine::Vec2& point);

    // The nodes of a type in the running scene and the overlay above it, in tree order.
    template <typename T>
    std::vector<T*> findNodes() const {
        std::vector<T*> found;
        engine::Director* director = engine::Director::getInstance();
        for (engine::Node* root :
             {static_cast<engine::Node*>(director->getRunningScene()), director->getNotificationNode()}) {
            collect(root, found);
        }
        return found;
    }
    // The text of the first label in the running scene whose text starts with the prefix, or none.
    std::optional<std::string> labelText(const std::string& prefix) const;

    // Touches through the engine's input entry point; each gesture ends with a frame ------------------------
    void tap(const engine::Vec2& point);
    void doubleTap(const engine::Vec2& point);
    // The finger goes down, moves in `steps` frames to `to`, and lifts there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 6);
    // The same along the points, each leg in `stepsPerLeg` frames: down at the first, up at the last.
    void dragThrough(const std::vector<engine::Vec2>& points, int stepsPerLeg = 4);
    // A quick sideways stroke (two frames).
    void swipe(const engine::Vec2& from, const engine::Vec2& to);
    void touchDown(const engine::Vec2& point);
    void touchMove(const engine::Vec2& point);
    void touchUp(const engine::Vec2& point);

    // The application leaves for the background and comes back, as the window's minimise and restore do.
    void minimise();
    void restore();
    bool isInBackground() const { return _background; }

    // The model
    // ------------------------------------------------------------------------------------------------
    vexlo::AreaCards* getStockCards() const;
    vexlo::AreaCards* getFoundationCards() const;
    vexlo::AreaCards* getTableAuxCards() const;
    int getScore() const;
    int getMoves() const;
    float getElapsedTime() const;
    vexlo::DifficultyLevel getDifficultyLevel() const;

    // The store
    // ------------------------------------------------------------------------------------------------ The
    // quick-save the game holds in its store, through SavedGame::load (autoreleased, or null).
    vexlo::SavedGame* loadQuickSave() const;
    // The quick-save as the store's file on disk holds it, as the next run would read it.
    vexlo::SavedGame* loadQuickSaveFromFile() const;
    std::string storedString(const std::string& key) const;
    // The same as the store's file on disk holds it.
    std::string storedStringInFile(const std::string& key) const;

    // The lines the system alerts showed (each answered with their cancel button).
    const std::vector<std::string>& getAlerts() const { return _alerts; }

private:
    template <typename T>
    static void collect(engine::Node* node, std::vector<T*>& found) {
        if (!node) {
            return;
        }
        if (T* typed = dynamic_cast<T*>(node)) {
            found.push_back(typed);
        }
        for (engine::Node* child : node->getChildren()) {
            collect(child, found);
        }
    }
    void shutDown();
    bool waitForPlayScene();

    LiveGameOptions _options;
    std::unique_ptr<TemporaryFolder> _ownFolder;
    std::string _dataFolder;
    std::string _previousDataOverride;
    std::string _previousStorePath;
    bool _gl = false;
    bool _restoreGL = false;
    std::unique_ptr<HeadlessDirector> _director;
    vexlo::TAppDelegateBase* _delegate = nullptr;
    double _gameSeconds = 0.0;
    float _frameSeconds = kFrameSeconds;
    bool _background = false;
    bool _started = false;
    std::string _failure;
    std::vector<std::string> _alerts;
};

} // namespace testing_support
