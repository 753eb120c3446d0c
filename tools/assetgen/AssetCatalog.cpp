/*
 * Builds the full table of images and sounds, pairing each output name with the way to make it.
 * The constructor runs the add functions one after another; they append to _images and _sounds, so
 * the order of calls is the order of the entries. An image entry holds a function that draws it
 * when called, so nothing is painted while the table is built. A sound entry holds a channel count
 * and a list of effect words. Names have to match the resource list exactly, and each may appear
 * only once.
 */
#include "tools/assetgen/AssetCatalog.h"

#include "tools/assetgen/CardPainter.h"
#include "tools/assetgen/ControlPainter.h"
#include "tools/assetgen/CourtPainter.h"
#include "tools/assetgen/DialogPainter.h"
#include "tools/assetgen/TablePainter.h"

#include <sstream>
#include <utility>

namespace assetgen {

namespace {

// Pairs a suit with the word used for it in file names.
struct SuitName {
    Suit suit;
    const char* name;
};
constexpr SuitName suitNames[] = {
    {Suit::Spades, "spades"}, {Suit::Clubs, "clubs"}, {Suit::Diamonds, "diamonds"}, {Suit::Hearts, "hearts"}};

struct CourtName {
    CourtRank rank;
    const char* name;
};
constexpr CourtName courtNames[] = {
    {CourtRank::Jack, "jack"}, {CourtRank::Queen, "queen"}, {CourtRank::King, "king"}};

} // namespace

// Draws nothing and reads no font. The functions that need _fonts.bold read it when they are
// called, through a captured this, so this catalog must still exist at that moment; a copy of the
// catalog would keep functions that point to the original.
AssetCatalog::AssetCatalog(const Fonts& fonts) : _fonts(fonts) {
    addCards();
    addTable();
    addPlayScreen();
    addDialogs();
    addHomeAndLoading();
    addSounds();
}

// Appends without looking for duplicates; a name added twice gives two entries, which the resource
// names test reports.
void AssetCatalog::add(std::string name, std::function<Canvas()> draw) {
    _images.push_back({std::move(name), std::move(draw)});
}

void AssetCatalog::addCards() {
    add("card-front-bg.png", [] { return CardPainter::frontBackground(); });
    for (const SuitName& suit : suitNames) {
        // Copied into a local so that the lambda holds the value itself: it runs long after the
        // loop variable is gone.
        Suit value = suit.suit;
        add(std::string("card-") + suit.name + ".png", [value] { return CardPainter::centreSuit(value); });
        add(std::string("card-") + suit.name + "-corner.png",
            [value] { return CardPainter::cornerSuit(value); });
    }
    for (const CourtName& court : courtNames) {
        // Styles count from 1 because the number goes into the file name. King, red and style 2
        // give "card-king-red-2.png". Each rank gets a black and a red image in every style.
        for (int style = 1; style <= CourtPainter::styleCount; ++style) {
            for (Ink ink : {Ink::Black, Ink::Red}) {
                CourtRank rank = court.rank;
                add(std::string("card-") + court.name + (ink == Ink::Red ? "-red-" : "-black-") +
                        std::to_string(style) + ".png",
                    [rank, ink, style] { return CourtPainter::court(rank, ink, style); });
            }
        }
    }
    // The same number picks the drawing and ends the name, so raising the style count adds names
    // that must also be listed.
    for (int style = 1; style <= CardPainter::backStyleCount; ++style) {
        add("card-back-bg-" + std::to_string(style) + ".png", [style] { return CardPainter::back(style); });
    }
    add("placeholder.png", [] { return CardPainter::placeholder(); });
    add("card-front-highlight-1.png", [] { return CardPainter::pileHighlight(); });
    using Direction = ControlPainter::Direction;
    add("crow-up.png", [] { return ControlPainter::pileArrow(Direction::Up); });
    add("crow-down.png", [] { return ControlPainter::pileArrow(Direction::Down); });
    // These two carry numbers instead of directions: 3 is the up arrow and 4 the down arrow. They
    // come from a different painter function than crow-up and crow-down.
    add("crow-3.png", [] { return ControlPainter::tipScrollArrow(Direction::Up); });
    add("crow-4.png", [] { return ControlPainter::tipScrollArrow(Direction::Down); });
}

void AssetCatalog::addTable() {
    // Adds each backdrop and its thumbnail together under one number, so a thumbnail always has
    // its full-size partner.
    for (int style = 1; style <= TablePainter::backdropStyleCount; ++style) {
        add("backdrop-" + std::to_string(style) + ".png", [style] { return TablePainter::backdrop(style); });
        add("popup-theme-backdrop-" + std::to_string(style) + ".png",
            [style] { return TablePainter::backdropThumbnail(style); });
    }
    // One thumbnail for each court style, using the count that also numbers the court cards. this
    // is captured for the bold font.
    for (int style = 1; style <= CourtPainter::styleCount; ++style) {
        add("style_card_king_" + std::to_string(style) + ".png",
            [this, style] { return CardPainter::kingThumbnail(style, _fonts.bold); });
    }
}

void AssetCatalog::addPlayScreen() {
    using Glyph = IconPainter::Glyph;
    struct BarButton {
        const char* name;
        Glyph glyph;
    };
    // This array is local and gone by the time the images are drawn, which is why the loop copies
    // the glyph before capturing it.
    const BarButton barButtons[] = {{"undo", Glyph::Undo},
                                    {"hint", Glyph::Bulb},
                                    {"game", Glyph::Cards},
                                    {"themes", Glyph::Palette},
                                    {"settings", Glyph::Gear}};
    for (const BarButton& button : barButtons) {
        Glyph glyph = button.glyph;
        // The stem gives the normal name, and "-active" marks the pressed one: "undo" becomes
        // "button-undo.png" and "button-undo-active.png".
        std::string stem = std::string("button-") + button.name;
        add(stem + ".png", [glyph] { return ControlPainter::barIcon(glyph, ButtonState::Normal); });
        add(stem + "-active.png", [glyph] { return ControlPainter::barIcon(glyph, ButtonState::Pressed); });
    }
    // Undo is the only bar button with a disabled picture, so it is added outside the loop.
    add("button-undo-disable.png",
        [] { return ControlPainter::barIcon(Glyph::Undo, ButtonState::Disabled); });
    add("button-bar-bg.png", [] { return ControlPainter::barBackground(); });

    using Direction = ControlPainter::Direction;
    add("hand.png", [] { return ControlPainter::hand(); });
    add("arrow-left.png", [] { return ControlPainter::tipSwipeArrow(Direction::Left); });
    add("arrow-right.png", [] { return ControlPainter::tipSwipeArrow(Direction::Right); });
    add("touch.png", [] { return ControlPainter::touchMark(); });
    add("tip-icon-hint.png", [] { return ControlPainter::tipHintIcon(); });
}

void AssetCatalog::addDialogs() {
    using Glyph = IconPainter::Glyph;
    add("popup-portrait-bg.png", [] { return DialogPainter::portraitBackground(); });
    add("popup-win.png", [] { return DialogPainter::winBackground(); });
    add("popup-block-rounded-bg.png", [] { return DialogPainter::block(ButtonState::Normal); });
    add("popup-block-rounded-bg-active.png", [] { return DialogPainter::block(ButtonState::Pressed); });
    add("popup-blur.png", [] { return DialogPainter::blurPanel(); });
    add("crossbar.png", [] { return DialogPainter::separator(); });
    // One function draws both title decorations; only the number passed to it differs.
    add("popup-line-decoration.png", [] { return DialogPainter::titleDecoration(840); });
    add("popup-line-decoration-landscape.png", [] { return DialogPainter::titleDecoration(1400); });
    add("popup-button-close.png", [] { return DialogPainter::closeButton(); });
    add("popup-icon-exit2.png", [] { return DialogPainter::closeOnDark(); });
    add("popup-icon-selected.png", [] { return DialogPainter::selectedMarker(); });
    add("popup-icon-highlight.png", [] { return DialogPainter::highlightMarker(); });
    add("popup-icon-new-record.png", [this] { return DialogPainter::newRecordBadge(_fonts.bold); });
    add("square.png", [] { return DialogPainter::valueBox(); });
    add("button-on.png", [] { return DialogPainter::toggle(Switch::On); });
    add("button-off.png", [] { return DialogPainter::toggle(Switch::Off); });
    add("popup-button-win.png", [] { return DialogPainter::winButton(); });
    add("popup-button-reset.png", [] { return DialogPainter::resetButton(ButtonState::Normal); });
    add("popup-button-reset-active.png", [] { return DialogPainter::resetButton(ButtonState::Pressed); });
    add("popup-congratulations.png", [this] { return DialogPainter::congratulationsBanner(_fonts.bold); });
    add("popup-light.png", [] { return DialogPainter::rotatingLight(); });
    add("popup-rate-star.png", [] { return DialogPainter::rateStars(); });
    add("icon-replay-real.png", [] { return DialogPainter::replayIcon(); });
    add("icon-solitaire.png", [] { return DialogPainter::solitaireIcon(); });
    struct Level {
        const char* name;
        int suits;
    };
    // The suit count is copied out of the temporary list before it is captured. {"two-suits", 2}
    // yields "button-two-suits.png" and "button-two-suits-active.png", both drawn with 2.
    for (const Level& level : {Level{"one-suit", 1}, Level{"two-suits", 2}, Level{"four-suits", 4}}) {
        int suits = level.suits;
        std::string stem = std::string("button-") + level.name;
        add(stem + ".png", [suits] { return DialogPainter::levelIcon(suits, ButtonState::Normal); });
        add(stem + "-active.png", [suits] { return DialogPainter::levelIcon(suits, ButtonState::Pressed); });
    }

    // Round icon buttons: (normal name, pressed name, pictogram, colour, size in pixels).
    struct RoundButton {
        const char* normal;
        const char* pressed;
        Glyph glyph;
        Color color;
        int size;
    };
    // Both names are written out in full because the endings vary: some normal names end in
    // "-normal" and others have no ending, so they cannot be built from a stem.
    const RoundButton roundButtons[] = {
        {"button-leaderboard.png", "button-leaderboard-active.png", Glyph::Podium, Color::hex(0x3B82F6), 200},
        {"button-achievement.png", "button-achievement-active.png", Glyph::Medal, Color::hex(0xF59E0B), 200},
        {"button-statistic.png", "button-statistic-active.png", Glyph::BarChart, Color::hex(0x10B981), 200},
        {"button-quit-confirmation.png", "button-quit-confirmation-active.png", Glyph::Power,
         Color::hex(0xEF4444), 200},
        {"popup-icon-rate-normal.png", "popup-icon-rate-active.png", Glyph::Star, Color::hex(0xF5A60A), 200},
        {"popup-icon-feedback-normal.png", "popup-icon-feedback-active.png", Glyph::Envelope,
         Color::hex(0x3B82F6), 200},
        {"popup-icon-play-game-normal.png", "popup-icon-play-game-active.png", Glyph::Gamepad,
         Color::hex(0x22C55E), 200},
        {"button-donate.png", "button-donate-active.png", Glyph::Plus, Color::hex(0x3B82F6), 128},
        {"button-vinegar.png", "button-vinegar-active.png", Glyph::Minus, Color::hex(0x3B82F6), 128},
    };
    for (const RoundButton& button : roundButtons) {
        // Nine rows with two states each make 18 images. The state selects the name and is also
        // passed to the painter, so the two cannot drift apart. The donate row gives
        // "button-donate.png" as normal and "button-donate-active.png" as pressed, both with size
        // 128.
        for (ButtonState state : {ButtonState::Normal, ButtonState::Pressed}) {
            // Copies of the row's fields, since roundButtons ends with this function while the
            // lambda lives on in _images.
            Glyph glyph = button.glyph;
            Color color = button.color;
            int size = button.size;
            add(state == ButtonState::Pressed ? button.pressed : button.normal, [glyph, color, state, size] {
                return ControlPainter::roundButton(glyph, color, state, size);
            });
        }
    }
    // Here the number stands for the state: 1 is normal and 2 is pressed.
    add("button-bg-1.png", [] { return ControlPainter::alertButton(ButtonState::Normal); });
    add("button-bg-2.png", [] { return ControlPainter::alertButton(ButtonState::Pressed); });
}

void AssetCatalog::addHomeAndLoading() {
    using Glyph = IconPainter::Glyph;
    add("loading_bg.png", [] { return TablePainter::loadingBackground(); });
    add("bhg_logo.png", [this] { return TablePainter::logo(_fonts.bold); });
    add("home-bg-1.png", [] { return TablePainter::homeBackground(); });
    // This and the next two buttons exist in the normal state only, so they are added directly and
    // not through the table of pairs.
    add("leaderboard.png", [] {
        return ControlPainter::roundButton(Glyph::Trophy, Color::hex(0xF5A60A), ButtonState::Normal, 112);
    });
    add("more-apps.png", [] {
        return ControlPainter::roundButton(Glyph::AppGrid, Color::hex(0x3B82F6), ButtonState::Normal, 112);
    });
    add("rate-app.png", [] {
        return ControlPainter::roundButton(Glyph::Star, Color::hex(0xEF6C35), ButtonState::Normal, 112);
    });
    // The first switch follows "snd" in the name and the second follows "bg"; "snd-off" has both
    // off. Swapping the arguments would exchange the pictures of "bg-on" and "snd-on" while the
    // name checks still passed.
    add("bg-snd-on.png", [] { return ControlPainter::soundIcon(Switch::On, Switch::On); });
    add("bg-on.png", [] { return ControlPainter::soundIcon(Switch::Off, Switch::On); });
    add("snd-on.png", [] { return ControlPainter::soundIcon(Switch::On, Switch::Off); });
    add("snd-off.png", [] { return ControlPainter::soundIcon(Switch::Off, Switch::Off); });
}

void AssetCatalog::addSounds() {
    // Short, soft effects at 44.1 kHz mono, levelled to about the same loudness. Several voices start as
    // separate channels, are delayed to their entry times and mixed down ("remix -"), which gives
    // chords and arpeggios in one sox call.
    struct Recipe {
        const char* name;
        int channels;
        const char* effects;
    };
    // The length after "synth" comes back as the stop position in "fade", so change both together.
    // In the click, the fade-in takes 0.003 seconds and the fade-out fills the last 0.07 of 0.09.
    // "norm" stands last because filters, mixing, reverb and fades all alter the level it sets. In
    // the fanfare, two notes share the delay 0.33 and sound as a chord.
    const Recipe recipes[] = {
        // A light click: a quick falling blip with a soft attack.
        {"Button.mp3", 2,
         "synth 0.09 sine 1500-700 sine 3000-1400 remix 1v0.8,2v0.2 fade q 0.003 0.09 0.07 norm -12"},
        // A card sliding over felt: band-limited noise that swells and fades.
        {"MoveCard.mp3", 1, "synth 0.24 pinknoise band 2400 1600 fade h 0.05 0.24 0.16 norm -6"},
        // A card turned over: a crisp short snap.
        {"FlipCard.wav", 1,
         "synth 0.07 whitenoise gain -6 highpass 1800 lowpass 7000 fade q 0.002 0.07 0.06 norm -8"},
        // A card bouncing on the table: a low soft thump.
        {"CardRecoil.mp3", 2,
         "synth 0.18 sine 180-70 pinknoise remix 1v0.9,2v0.12 lowpass 900 fade q 0.002 0.18 0.15 norm -12"},
        // A riffle shuffle: noise chopped into many quick flutters.
        {"Shuffle.wav", 1, "synth 0.75 pinknoise band 2600 2200 tremolo 32 95 fade q 0.03 0.75 0.2 norm -6"},
        // A move that is not allowed: two low, muted notes going down.
        {"CantUseCard.wav", 2,
         "synth 0.34 pluck A3 pluck E3 delay 0 0.12 remix - lowpass 1400 fade q 0 0.34 0.12 norm -10"},
        // The cards start to go home on their own: a quick rising arpeggio.
        {"StartAutoComplete.wav", 4,
         "synth 0.62 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.07 0.14 0.21 remix - reverb 30 "
         "fade q 0 0.62 0.25 norm -5"},
        // A won deal: a bright major fanfare that rings out.
        {"GotLevelUp.mp3", 6,
         "synth 1.7 pluck C5 pluck E5 pluck G5 pluck C6 pluck E6 pluck G6 delay 0 0.11 0.22 0.33 0.33 0.44 "
         "remix - reverb 45 fade q 0 1.7 0.7 norm -3"},
    };
    for (const Recipe& recipe : recipes) {
        SoundAsset sound{recipe.name, recipe.channels, {}};
        std::istringstream words(recipe.effects);
        // Splits at blanks, so "synth 0.24 pinknoise" becomes three separate words. There is no
        // quoting, and an argument cannot contain a blank. Recipes written as two adjacent
        // literals need the blank at the end of the first part, or "30" and "fade" would join into
        // one word.
        for (std::string word; words >> word;) {
            sound.effects.push_back(word);
        }
        // Moved only after the words are in place, as sound is left without them afterwards.
        _sounds.push_back(std::move(sound));
    }
}

} // namespace assetgen
