#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cards/model/Card.h"

namespace cribbage_testing {

// Cards written as on a score pad, "5H JC TS": the value letter (T for ten) and the suit letter.
inline std::vector<std::shared_ptr<cards::Card>> parseCards(const std::string& text) {
    std::vector<std::shared_ptr<cards::Card>> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(std::make_shared<cards::Card>(cards::Card::StringToVal(word.at(0)),
                                                    cards::Card::StringToSuit(word.at(1))));
    }
    return out;
}

}  // namespace cribbage_testing
