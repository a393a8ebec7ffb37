#include <gtest/gtest.h>

#include "support/test_support.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test_environment_setup();
    return RUN_ALL_TESTS();
}
