#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No test needs a display or a sound card; a test that wants another driver sets its own.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
