#pragma once

#include "Quillkit/Model/TMessage.h"

#include <cstdint>
#include <vector>

namespace vexlo {

// Message kind 10: what both players start a match from, the lucky numbers and a base time. The body
// is the lucky numbers (WriteLuckyNumbers), then the base time as an 8-byte float.
class MessageInit : public TMessage {
public:
    static constexpr unsigned char kMsgID = 10;

    MessageInit() = default;
    ~MessageInit() override;

    static MessageInit* create(unsigned char version, const std::vector<std::uint32_t>& luckyNumbers,
                               double baseTime);

    using TMessage::init;
    virtual bool init(unsigned char version, const std::vector<std::uint32_t>& luckyNumbers, double baseTime);
    TBuffer* getMsgData() const override;

    virtual const std::vector<std::uint32_t>& getLuckyNumbers() const { return _luckyNumbers; }
    virtual void setLuckyNumbers(const std::vector<std::uint32_t>& luckyNumbers) {
        _luckyNumbers = luckyNumbers;
    }
    virtual double getBaseTime() const { return _baseTime; }
    virtual void setBaseTime(double baseTime) { _baseTime = baseTime; }

private:
    std::vector<std::uint32_t> _luckyNumbers;
    double _baseTime = 0.0;
};

} // namespace vexlo
