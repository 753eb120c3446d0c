#pragma once

#include "Engine/Scene/UI/ScrollView.h"

#include <vector>

namespace engine {

// A scroll view whose children are items stacked in its inner container: from the top down (vertical,
// the default) or from the left (horizontal), with a margin between items. The inner container takes
// the items' total size (at least the view's). Every change of the items, the margin, the gravity, the
// direction or the size lays the items out again at once.
class ListView : public ScrollView {
public:
    // Where items sit across the scrolling direction.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    Node* getItem(std::size_t index) const;
    const std::vector<Node*>& getItems() const { return _items; }
    // The item's index, or -1.
    long getIndex(const Node* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void doLayout();

    void setDirection(Direction direction) override;
    void setContentSize(const Size& contentSize) override;
    // Adding a child adds an item; removing one removes the item.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ListView() = default;
    ~ListView() override;

private:
    void forgetItem(Node* item);

    std::vector<Node*> _items; // retained
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    float _itemsMargin = 0.0f;
    bool _layingOut = false;
};

} // namespace engine
