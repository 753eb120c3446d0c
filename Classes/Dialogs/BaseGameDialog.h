#pragma once

#include "Engine/Base/Size.h"
#include "Quillkit/Components/TSimpleDialog.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

class TButton;
class TGameMgr;
class TString;

// The frame of every game dialog: the rounded popup background, a title label, a close button as tall as
// the title, the line under the title (none in the win style), a screen-sized dim layer behind the dialog
// and a preferred size chosen from the screen's diagonal and aspect.
class BaseGameDialog : public TSimpleDialog {
public:
    engine::Size getPreferredSize() const override;
    void layoutTopPanel() override;
    void layoutBottomPanel() override {}
    void layoutCenterPanel() override {}

    virtual engine::Node* getDimmedLayer() const { return _dimLayer; }
    virtual void setDimmedLayer(engine::Node* layer);
    using TSimpleDialog::init;
    // `win` gives the festive background and leaves the line out. Always true; may run again.
    virtual bool init(bool win);
    // A new autoreleased text.
    virtual TString* getTitle() = 0;
    // Puts the dim layer on the node's origin, so that it covers that node whatever the dialog's place.
    virtual void updateDimLayer(engine::Node* node);
    // The popup background frame at the resource scale.
    virtual engine::SpriteFrame* getRoundedCornerBg(const char* frameName);

    engine::Node* getDecoration() const { return _decoration; }
    // The active game type's manager, or null.
    static TGameMgr* getActiveGameMgr();

    // The frame's size rule over an available size; the statistics dialog has its own table.
    static engine::Size preferredSizeFor(const engine::Size& available);

protected:
    BaseGameDialog() = default;
    ~BaseGameDialog() override;

    // One analytics event of a button press: the category, "button", the label, 1.
    static void sendButtonEvent(const char* category, const char* label);
    // A button of two pictures scaled to the height, each with the text at its centre, labelRatio × the
    // height tall: white on the normal one, dark on the pressed one (tinted grey when both are one image).
    TButton* createPictureButton(TString* text, const char* frameName, const char* activeFrameName,
                                 float height, float labelRatio);
    // The image scaled uniformly to the height (an empty node when the image is missing).
    static engine::Node* createImageOfHeight(const char* name, float height);
    // A button whose two icons are the images scaled to the height; the dialog is its delegate.
    TButton* createIconButtonOfHeight(const char* normalImage, const char* activeImage, float height);
    // A plain node of the size with the node at its centre.
    static engine::Node* createCentredPanel(float width, float height, engine::Node* node);

private:
    engine::Node* _decoration = nullptr; // retained, also a child of the top panel
    engine::Node* _dimLayer = nullptr;   // retained, also a child
};

} // namespace vexlo
