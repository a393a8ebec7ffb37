/*
 * Checks that a seed fixes the sequence irandom_range and choose draw from, and that both reach
 * exactly the values they may give.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/random.h"

TEST(Random, OneSeedOneSequence) {
    auto draw = [] {
        std::vector<int> out;
        // One number holds both draws: 48 and 3 make 4803.
        for (int i = 0; i < 50; ++i) out.push_back(irandom_range(48, 57) * 100 + choose(1, 2, 3));
        return out;
    };
    random_set_seed(99);
    EXPECT_EQ(random_get_seed(), 99u);
    const std::vector<int> first = draw();
    random_set_seed(99);
    EXPECT_EQ(draw(), first);
}

TEST(Random, ChooseGivesEachArgumentAndNothingElse) {
    random_set_seed(5);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) seen.insert(choose(std::string("a"), "b", "c"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(choose(7), 7);
    std::set<int> ends;
    // Both ends belong to the range: 48 to 57 is ten values.
    for (int i = 0; i < 400; ++i) ends.insert(irandom_range(48, 57));
    EXPECT_EQ(*ends.begin(), 48);
    EXPECT_EQ(*ends.rbegin(), 57);
    EXPECT_EQ(ends.size(), 10u);
}
