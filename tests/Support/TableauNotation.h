#pragma once

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A tableau written as text: the ten columns left to right separated by "|", each bottom card first, cards
// separated by spaces. "KS" is a face-up King of spades, "TH" the ten of hearts; "#" is a face-down card
// (a face-down Ace of spades, which takes nothing), "#KS" a face-down King of spades. An empty field is an
// empty column; a last field "AC..." (or "AC…") puts a lone face-up Ace of clubs in every remaining column.
// Cards are numbered 1, 2, ... in reading order.
inline bool readCardNotation(const std::string& token, vexlo::_rank& rank, vexlo::_suit& suit) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "SCDH";
    if (token.size() != 2 || ranks.find(token[0]) == std::string::npos ||
        suits.find(token[1]) == std::string::npos) {
        return false;
    }
    rank = static_cast<vexlo::_rank>(ranks.find(token[0]) + 1);
    suit = static_cast<vexlo::_suit>(suits.find(token[1]) + 1);
    return true;
}

inline std::string cardNotation(const vexlo::Card* card) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "SCDH";
    const int32_t rank = card->getRank();
    const int32_t suit = card->getSuit();
    std::string text;
    text += rank >= 1 && rank <= 13 ? ranks[rank - 1] : '?';
    text += suit >= 1 && suit <= 4 ? suits[suit - 1] : '?';
    return text;
}

// The tableau (autoreleased), or null when the text is not in the notation.
inline vexlo::AreaCards* tableauFromNotation(const std::string& text) {
    constexpr int32_t columns = 10;
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(text);
    while (std::getline(stream, field, '|')) {
        fields.push_back(field);
    }
    if (!text.empty() && text.back() == '|') {
        fields.emplace_back();
    }
    vexlo::AreaCards* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, columns);
    uint16_t nextId = 1;
    int32_t column = 0;
    for (const std::string& content : fields) {
        if (column >= columns) {
            return nullptr;
        }
        std::istringstream tokens(content);
        std::vector<std::string> cards;
        for (std::string token; tokens >> token;) {
            cards.push_back(token);
        }
        if (cards.size() == 1 && (cards[0] == "AC..." || cards[0] == "AC\u2026")) {
            for (; column < columns; ++column) {
                vexlo::Card* ace = vexlo::Card::create(vexlo::RankAce, vexlo::SuitClubs, nextId++);
                ace->setFaceUp(true);
                tableau->getPile(column)->add(ace);
            }
            break;
        }
        for (const std::string& token : cards) {
            const bool faceDown = token[0] == '#';
            vexlo::_rank rank = vexlo::RankAce;
            vexlo::_suit suit = vexlo::SuitSpades;
            if (token != "#" && !readCardNotation(faceDown ? token.substr(1) : token, rank, suit)) {
                return nullptr;
            }
            vexlo::Card* card = vexlo::Card::create(rank, suit, nextId++);
            card->setFaceUp(!faceDown);
            tableau->getPile(column)->add(card);
        }
        ++column;
    }
    return tableau;
}

// The tableau in the notation, face-down cards written as "#" followed by their card, so that reading it
// back gives the same table.
inline std::string tableauNotation(const vexlo::AreaCards* tableau) {
    std::string text;
    for (int32_t column = 0; tableau && column < tableau->getPileCount(); ++column) {
        if (column > 0) {
            text += " | ";
        }
        const vexlo::CardList* cards = tableau->getPile(column);
        for (int32_t i = 0; i < cards->count(); ++i) {
            const vexlo::Card* card = cards->getCard(i);
            text += (i > 0 ? " " : "") + std::string(card->isFaceUp() ? "" : "#") + cardNotation(card);
        }
    }
    return text;
}

} // namespace testing_support
