#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Machines without a sound card (CI) still get a working SDL audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
