/*
 * Keeps an ordered, retained list of items beside the inner container's own children and works out
 * their positions from it. The addChild overloads all end in insertCustomItem, and removals end in
 * removeChild or removeAllChildrenWithCleanup, so the list and the container change together. Each
 * change then calls doLayout, which sizes the container before it places the items.
 */
#include "Engine/Scene/UI/ListView.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/UI/Layout.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    auto* view = new ListView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    view->release();
    return nullptr;
}

bool ListView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::VERTICAL);
    return true;
}

ListView::~ListView() {
    for (Node* item : _items) {
        item->release();
    }
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, _items.size());
}

void ListView::insertCustomItem(Node* item, std::size_t index) {
    ENGINE_ASSERT(item != nullptr, "Argument must be non-nil");
    if (!item) {
        return;
    }
    // An index past the end appends.
    index = std::min(index, _items.size());
    item->retain();
    _items.insert(_items.begin() + static_cast<long>(index), item);
    // The qualified call puts the node in the inner container; the list's own addChild would lead
    // back here without end.
    ScrollView::addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= _items.size()) {
        return;
    }
    removeChild(_items[index], true);
}

void ListView::removeLastItem() {
    if (!_items.empty()) {
        removeItem(_items.size() - 1);
    }
}

void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
}

Node* ListView::getItem(std::size_t index) const {
    return index < _items.size() ? _items[index] : nullptr;
}

long ListView::getIndex(const Node* item) const {
    auto found = std::find(_items.begin(), _items.end(), item);
    return found == _items.end() ? -1 : static_cast<long>(found - _items.begin());
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& contentSize) {
    ScrollView::setContentSize(contentSize);
    doLayout();
}

void ListView::doLayout() {
    // The inner container does not exist until ScrollView::init has run, and a size can be set
    // before that. The flag makes a call that arrives during a layout return at once.
    if (_layingOut || !_innerContainer) {
        return;
    }
    _layingOut = true;
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0.0f;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Rect box = _items[i]->getBoundingBox();
        total += (horizontal ? box.size.width : box.size.height) + (i > 0 ? _itemsMargin : 0.0f);
    }
    const Size& view = getContentSize();
    // ScrollView raises this to at least the view's size and moves the container back to its top
    // left position, so a layout also returns the scrolling to the start.
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    const Size& inner = getInnerContainerSize();

    // Positions are measured from the bottom, so a vertical list starts at the container's height
    // and counts down. With two items 60 high, a margin of 10 and a view 100 high, the container
    // is 130 high and the items' lower edges land at 70 and 0.
    float cursor = horizontal ? 0.0f : inner.height;
    for (Node* item : _items) {
        Rect box = item->getBoundingBox();
        // The offset from the item's position to its box corner stays as it is.
        Vec2 offset = item->getPosition() - box.origin;
        Vec2 corner;
        if (horizontal) {
            corner.x = cursor;
            cursor += box.size.width + _itemsMargin;
            switch (_gravity) {
            case Gravity::TOP:
                corner.y = inner.height - box.size.height;
                break;
            case Gravity::BOTTOM:
                corner.y = 0.0f;
                break;
            // The gravities meant for the other direction end up here too, so LEFT in a horizontal
            // list centres the items.
            default:
                corner.y = (inner.height - box.size.height) / 2.0f;
                break;
            }
        } else {
            cursor -= box.size.height;
            corner.y = cursor;
            cursor -= _itemsMargin;
            switch (_gravity) {
            case Gravity::LEFT:
                corner.x = 0.0f;
                break;
            case Gravity::RIGHT:
                corner.x = inner.width - box.size.width;
                break;
            default:
                corner.x = (inner.width - box.size.width) / 2.0f;
                break;
            }
        }
        item->setPosition(corner + offset);
    }
    _layingOut = false;
}

void ListView::forgetItem(Node* item) {
    auto found = std::find(_items.begin(), _items.end(), item);
    if (found != _items.end()) {
        _items.erase(found);
        item->release();
    }
}

void ListView::addChild(Node* child) {
    pushBackCustomItem(child);
}

void ListView::addChild(Node* child, int localZOrder) {
    // A null child is left for insertCustomItem to reject.
    if (child) {
        child->setLocalZOrder(localZOrder);
    }
    pushBackCustomItem(child);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        child->setLocalZOrder(localZOrder);
        child->setTag(tag);
    }
    pushBackCustomItem(child);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setLocalZOrder(localZOrder);
        child->setName(name);
    }
    pushBackCustomItem(child);
}

void ListView::removeChild(Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    // forgetItem gives up the list's reference; this extra one keeps the node valid until both
    // removals are done.
    child->retain();
    ScrollView::removeChild(child, cleanup);
    forgetItem(child);
    child->release();
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    std::vector<Node*> items;
    // The list is emptied before the releases, so code run by a node's destruction finds no
    // half-released items in it.
    items.swap(_items);
    for (Node* item : items) {
        item->release();
    }
    doLayout();
}

} // namespace engine
