/*
 * Builds the main alert's view on its base class, changing only how the content node is made:
 * wrapped first, then centred in the layer.
 */
#include "Quillkit/Components/TMainAlertUI.h"

#include "Engine/Render/Autoreleased.h"

namespace vexlo {

TMainAlertUI* TMainAlertUI::create(TAlert* alert) {
    return engine::initAutoreleased(new TMainAlertUI(),
                                    [alert](TMainAlertUI& view) { return view.init(alert); });
}

bool TMainAlertUI::init(TAlert* alert) {
    return TAlertUIBase::init(alert);
}

engine::Node* TMainAlertUI::createContentNode() {
    engine::Node* content = wrapOversizedContent(TAlertUIBase::createContentNode());
    // Null from the base or the wrapper is passed on before the node is touched.
    if (!content) {
        return nullptr;
    }
    const engine::Size& size = getContentSize();
    content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    return content;
}

} // namespace vexlo
