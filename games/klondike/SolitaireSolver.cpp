#include "games/klondike/SolitaireSolver.h"

#include "cards/model/SimCardStack.h"
#include "cards/table/CardStack.h"

namespace klondike {

// Both pile types are checked here once, so a change to either one's interface fails this
// library's build rather than the first game that uses it.
template class SolitaireSolver<cards::CardStack>;
template class SolitaireSolver<cards::SimCardStack>;
template class SolitaireSolver<const cards::SimCardStack>;

}  // namespace klondike
