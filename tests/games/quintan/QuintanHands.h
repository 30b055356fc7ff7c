#pragma once

#include <string>
#include <vector>

#include "cards/model/Card.h"

namespace quintan_testing {

// "TH JD X KS XS": T, J, Q, K, A with a suit letter; X a joker (of Hearts, or of the suit after it).
inline std::vector<cards::Card> hand(const std::string& text) {
    using cards::Card;
    std::vector<Card> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const bool suited = i + 1 < text.size() && text[i + 1] != ' ';
        const Card::Suit suit = suited ? Card::StringToSuit(text[i + 1]) : Card::Suit::Hearts;
        out.emplace_back(Card::StringToVal(text[i]), suit);
        if (suited) ++i;
    }
    return out;
}

}  // namespace quintan_testing
