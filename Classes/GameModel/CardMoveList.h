#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

class CardMoveInfo;
class TArray;
class TString;

// The ordered move history, oldest move first, in the form a saved match stores.
class CardMoveList : public engine::Ref, public engine::Clonable {
public:
    static CardMoveList* create();
    // Rebuilds a history from "[move,move,]", leaving out the moves that cannot be read. Null for a null
    // text.
    static CardMoveList* fromSaveString(TString* text);
    // The same reader over a view of the text, for the reader of the saved match.
    static CardMoveList* fromSaveText(std::string_view text);

    ~CardMoveList() override;

    // The list's own array.
    virtual TArray* getMoveInfos() const { return _moveInfos; }
    virtual void setMoveInfos(TArray* moveInfos);
    virtual bool init();
    virtual int32_t count() const;
    virtual int32_t getNumMoves() const;
    virtual bool isEmpty() const;
    virtual CardMoveInfo* getMoveInfo(int32_t index) const;
    virtual CardMoveInfo* getFirstMoveInfo() const;
    virtual CardMoveInfo* getLastMoveInfo() const;
    virtual void add(CardMoveInfo* record);
    // Removes that very record object.
    virtual bool remove(CardMoveInfo* record);
    // The removed record stays alive for the caller (autoreleased); null when the index is out of range.
    virtual CardMoveInfo* removeAt(int32_t index);
    virtual CardMoveInfo* removeFirstMoveInfo();
    virtual CardMoveInfo* removeLastMoveInfo();
    virtual void addAll(const CardMoveList* other);
    virtual void addAll(const TArray* records);
    virtual void clear();
    // New records sharing the card objects (clone) or with copied cards (deepClone); their kinds are 0.
    CardMoveList* clone() const override;
    virtual CardMoveList* deepClone() const;
    virtual TString* toSaveString() const;
    // Appends the save text, for the writer of the saved match.
    void appendSaveText(std::string& text) const;

protected:
    CardMoveList() = default;

private:
    CardMoveList* copy(bool deep) const;

    TArray* _moveInfos = nullptr; // retained
};

} // namespace vexlo
