#pragma once

#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Components/TButtonDelegate.h"
#include "Quillkit/Components/TLayer.h"
#include "Quillkit/Components/TPageView.h"
#include "Quillkit/Components/TPageViewDelegate.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// The home screen: the game's name in brightly coloured letters over a half-transparent backdrop, a main
// page (classic mode, saved game, leaderboard, more apps, rate app), a page of four sizes with "back",
// and a sound button on both pages that cycles through the four combinations of effects and music.
// The game never shows it. Main thread only.
class HomeLayer : public TLayer {
public:
    // Tags of the page nodes' children.
    static constexpr int kBackgroundTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kClassicModeTag = 10;
    static constexpr int kEasiestTag = 11;
    static constexpr int kEasyTag = 12;
    static constexpr int kMediumTag = 13;
    static constexpr int kHardTag = 14;
    static constexpr int kSavedGameTag = 15;
    static constexpr int kNetworkTag = 16;
    static constexpr int kLeaderboardTag = 20;
    static constexpr int kMoreAppsTag = 30;
    static constexpr int kRateAppTag = 31;
    static constexpr int kSoundTag = 40;
    static constexpr int kBackTag = 42;
    // The identifiers of the alerts' buttons.
    static constexpr int kResumeButtonID = 205;
    static constexpr int kStartButtonID = 202;

    // The two pages side by side; only one shows at a time and a change is immediate.
    class PagePanel : public TPageView, public TPageViewDelegate, public TButtonDelegate {
    public:
        using Action = void (HomeLayer::*)();

        static PagePanel* create(HomeLayer* home);
        ~PagePanel() override;

        using TPageView::init;
        virtual bool init(HomeLayer* home);
        // Gives every page's sound button a new sprite of the sound state's frame.
        virtual void updateSoundIcon();
        virtual void createPageItems(engine::Node* page, int index);
        virtual void layoutPageItems(engine::Node* page, int index);
        virtual engine::Node* createBackground(engine::Node* page);
        // One label per byte of the text, each in a random bright colour, in a container of tag 1.
        virtual engine::Node* createTitle(engine::Node* page, const char* text);
        // A button of the tag with the text, the icon or both side by side; either may be null.
        virtual TButton* createItem(engine::Node* page, int tag, const char* text, const char* iconName);
        // A short press animation on the node, then the action on the target.
        virtual void executeItem(engine::Node* node, HomeLayer* target, Action action);
        // Slides the node in from beyond the right edge to where it is.
        virtual void animateItem(engine::Node* node);
        // The frame for the current effects and music switches; null when the image is missing.
        virtual engine::SpriteFrame* getSoundIcon();

        void onButtonClick(TButton* button) override;
        void onPageWillActivate(engine::Node* page, int32_t index) override;
        void onPageActivate(engine::Node* /*page*/, int32_t /*index*/) override {}

    protected:
        PagePanel() = default;

    private:
        HomeLayer* _home = nullptr; // not retained: the home layer owns the panel
    };

    static HomeLayer* create();
    ~HomeLayer() override;

    bool init() override;

    // Offers to resume a quick-saved match first; otherwise shows the page of sizes.
    virtual void newClassicPlay();
    virtual void continueLastSavedStage();
    virtual void newClassicEasiestPlay();
    virtual void newClassicEasyPlay();
    virtual void newClassicMediumPlay();
    virtual void newClassicHardPlay();
    virtual void newNetworkPlay();
    virtual bool canNewMatch() { return true; }
    virtual void openRateAppURL();
    virtual void openMoreAppsURL();
    virtual void showLeaderboard();
    // Both, music only, effects only, none, both again.
    virtual void switchSound();

    virtual PagePanel* getPagePanel() const { return _pagePanel; }

protected:
    HomeLayer() = default;

private:
    void newClassicPlayAtLevel(DifficultyLevel level);

    PagePanel* _pagePanel = nullptr; // retained, also a child
};

} // namespace vexlo
