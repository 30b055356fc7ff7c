#include "engine/core/Log.h"

int main() {
    engine::Log::info("cardgames");
    return 0;
}
