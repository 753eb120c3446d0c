/*
 * Sizes the quick alert's layer from its content, so the content must exist before the layer has
 * its final size.
 */
#include "Quillkit/Components/TQuickAlertUI.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/TMetricUtils.h"

namespace vexlo {

namespace {

// Points between the content and each edge of the layer.
constexpr float kBorder = 5.0f;

} // namespace

TQuickAlertUI* TQuickAlertUI::create(TAlert* alert) {
    return engine::initAutoreleased(new TQuickAlertUI(),
                                    [alert](TQuickAlertUI& view) { return view.init(alert); });
}

bool TQuickAlertUI::init(TAlert* alert) {
    return TAlertUIBase::init(alert);
}

engine::Node* TQuickAlertUI::createContentNode() {
    engine::Node* content = wrapOversizedContent(TAlertUIBase::createContentNode());
    if (!content) {
        return nullptr;
    }
    // The border is doubled because it lies on both sides: content of 200 by 80 gives a layer of
    // 210 by 90, with the content centred at (105, 45).
    const engine::Size size =
        TMetricUtils::sizeGrow(content->getContentSize(), kBorder * 2.0f, kBorder * 2.0f);
    setContentSize(size);
    content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    return content;
}

} // namespace vexlo
