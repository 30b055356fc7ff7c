#pragma once

#include "games/golf/GolfSolitaireSolitaireSolver.h"

namespace tripeaks {

// TriPeaks' end tests are Golf's: the controller hands in its own rule of which table card may
// be played (face up and uncovered).
using TriPeaksSolitaireSolitaireSolver = golf::GolfSolitaireSolitaireSolver;

}  // namespace tripeaks
