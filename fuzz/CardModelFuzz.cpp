// Arbitrary text into the card model's readers. Whatever the text, they must neither crash nor leak, and
// whatever they accept must survive writing and reading back: the written text reads as the same text.
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string textOf(vexlo::TString* text) {
    return text ? text->getStdString() : std::string();
}

void require(bool condition, const char* what, const std::string& first, const std::string& second) {
    if (!condition) {
        std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, first.c_str(), second.c_str());
        std::abort();
    }
}

// Reads, writes, reads the written text and writes again: both written texts must be the same.
template <typename Model>
void checkRoundTrip(const char* what, vexlo::TString* input) {
    Model* model = Model::fromSaveString(input);
    if (!model) {
        return;
    }
    std::string written = textOf(model->toSaveString());
    Model* again = Model::fromSaveString(vexlo::TString::create(written));
    require(again != nullptr, what, written, "<refused>");
    std::string rewritten = textOf(again->toSaveString());
    require(written == rewritten, what, written, rewritten);
}

bool hasAllLists(const vexlo::CardMoveInfo* record) {
    return record->getCardsToMove() && record->getCardsOpenAfterMove() && record->getCardsCloseAfterMove();
}

// A record's null list is written as nothing and read back as an empty list, so the first written text
// may differ from the second in exactly that; from the second on the texts must be stable.
void checkMoveRoundTrip(vexlo::TString* input) {
    vexlo::CardMoveInfo* record = vexlo::CardMoveInfo::fromSaveString(input);
    if (!record) {
        return;
    }
    std::string written = textOf(record->toSaveString());
    vexlo::CardMoveInfo* again = vexlo::CardMoveInfo::fromSaveString(vexlo::TString::create(written));
    require(again != nullptr && hasAllLists(again), "move read back", written, "<refused or null list>");
    std::string rewritten = textOf(again->toSaveString());
    require(!hasAllLists(record) || written == rewritten, "move round trip", written, rewritten);
    checkRoundTrip<vexlo::CardMoveInfo>("move round trip after normalising",
                                        vexlo::TString::create(rewritten));
}

void checkHistoryRoundTrip(vexlo::TString* input) {
    vexlo::CardMoveList* history = vexlo::CardMoveList::fromSaveString(input);
    if (!history) {
        return;
    }
    std::string written = textOf(history->toSaveString());
    vexlo::CardMoveList* again = vexlo::CardMoveList::fromSaveString(vexlo::TString::create(written));
    require(again != nullptr && again->count() == history->count(), "history read back", written,
            textOf(again ? again->toSaveString() : nullptr));
    checkRoundTrip<vexlo::CardMoveList>("history round trip", again->toSaveString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;

    vexlo::TString* input = vexlo::TString::create(std::string(reinterpret_cast<const char*>(data), size));
    checkRoundTrip<vexlo::Card>("card round trip", input);
    checkRoundTrip<vexlo::CardList>("card list round trip", input);
    checkRoundTrip<vexlo::AreaCards>("area round trip", input);
    checkMoveRoundTrip(input);
    checkHistoryRoundTrip(input);
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
