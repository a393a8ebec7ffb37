#include <gtest/gtest.h>

#include "support/program_state.h"
#include "support/test_support.h"

namespace {

// Every test starts from the shared state as the environment left it, whatever ran before.
struct RestoreProgramState : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        program_state_restore();
        test_stray_boxes_take();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string boxes = test_stray_boxes_take();
        if (!boxes.empty()) ADD_FAILURE() << "a box was shown that no answer was queued for:\n" << boxes;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test_environment_setup();
    program_state_keep();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreProgramState);
    return RUN_ALL_TESTS();
}
