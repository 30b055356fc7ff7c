/*
 * A single shared object, created on first use, whose two reporting calls ignore their arguments
 * and return false.
 */
#include "app/services/Achievements.h"

namespace app {

Achievements& Achievements::Instance() {
    static Achievements instance;
    return instance;
}

bool Achievements::increment(std::string_view, int) { return false; }

bool Achievements::reportProgress(std::string_view, double) { return false; }

}  // namespace app
