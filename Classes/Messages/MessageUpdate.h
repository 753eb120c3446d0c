#pragma once

#include "Engine/Base/Vec2.h"
#include "Quillkit/Model/TMessage.h"

#include <vector>

namespace vexlo {

// What one player's move changed, for the other player's table.
struct UpdateData {
    std::vector<int> firstLines;
    std::vector<int> secondLines;
    std::vector<engine::Vec2> firstCells;
    std::vector<engine::Vec2> secondCells;
};

// Message kind 12: an update of the match. The body is both line lists (WriteLines), then both cell
// lists (WriteCells).
class MessageUpdate : public TMessage {
public:
    static constexpr unsigned char kMsgID = 12;

    MessageUpdate() = default;
    ~MessageUpdate() override;

    static MessageUpdate* create(unsigned char version, const UpdateData& data);

    using TMessage::init;
    virtual bool init(unsigned char version, const UpdateData& data);
    TBuffer* getMsgData() const override;
    bool isValid() const override { return true; }

    virtual const UpdateData& getUpdateData() const { return _updateData; }
    virtual void setUpdateData(const UpdateData& data) { _updateData = data; }

private:
    UpdateData _updateData;
};

} // namespace vexlo
