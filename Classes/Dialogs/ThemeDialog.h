#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"
#include "Classes/GameLayer/ThemeStyles.h"

#include <cstdint>

namespace engine {
class Sprite;
} // namespace engine

namespace vexlo {

class TString;

enum _theme_style_type : int32_t {
    ThemeStyleTypeCardFace = 0,
    ThemeStyleTypeCardBack = 1,
    ThemeStyleTypeBackDrop = 2,
};

// The themes dialog: card faces, card backs and backdrops, four thumbnails each. Touching a thumbnail
// moves that panel's check mark and highlight at once and applies the style at the next tick.
class ThemeDialog : public BaseGameDialog {
public:
    static ThemeDialog* create();

    bool init() override;
    TString* getTitle() override;
    engine::Size getPreferredSize() const override { return BaseGameDialog::getPreferredSize(); }
    void layoutCenterPanel() override;
    bool onTouchBegan(engine::Touch* touch) override;

    virtual engine::Node* initStylePanel(const engine::Size& size, _theme_style_type type, TString* caption);
    // Thumbnail s + 1 for s = 1, 2, 3; thumbnail 1 for any other value.
    virtual engine::Node* getFaceStyleNode(_card_image_style style);
    virtual void setCurrentFaceStyle(_card_image_style style);
    virtual engine::Node* getBackStyleNode(_card_back_style style);
    virtual void setCurrentBackStyle(_card_back_style style);
    virtual engine::Node* getBackDropStyleNode(_back_drop_style style);
    virtual void setCurrentBackDropStyle(_back_drop_style style);

    engine::Node* getPanel(_theme_style_type type) const;
    engine::Node* getThumbnail(_theme_style_type type, int index) const;
    engine::Node* getSelectedMarker(_theme_style_type type) const;
    engine::Node* getHighlightMarker(_theme_style_type type) const;

protected:
    ThemeDialog() = default;
    ~ThemeDialog() override;

private:
    static constexpr int kPanels = 3;
    static constexpr int kThumbnails = 4;

    engine::Node* thumbnailFor(int type, int style) const;
    void placeMarkers(int type, int style);

    engine::Node* _panels[kPanels] = {};                  // retained
    engine::Node* _thumbnails[kPanels][kThumbnails] = {}; // retained
    engine::Node* _selected[kPanels] = {};                // retained
    engine::Node* _highlight[kPanels] = {};               // retained
};

} // namespace vexlo
