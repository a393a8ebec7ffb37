/*
 * Checks that a table storing only the values that differ from the defaults still behaves like a
 * plain array of all of them. Each test makes the same writes to an ElementValues and to a
 * ValueTable that starts from the defaults, then expect_bits compares the two entry by entry.
 * set_count tells how many values are really stored, which the reads alone cannot show.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/element_values.h"

namespace {

// Compares bytes because == calls 0 and -0 equal and a not-a-number unequal even to itself.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

// Every id of the table reads the very bits of the plain table, and so does its whole copy.
void expect_bits(const ElementValues& table, const ValueTable& want) {
    const ValueTable whole = table.array();
    for (std::size_t id = 0; id < want.size(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(same_bits(table[id], want[id])) << table[id] << " for " << want[id];
        EXPECT_TRUE(same_bits(whole[id], want[id]));
    }
}

struct Write {
    std::size_t id;
    double value;
};

}  // namespace

TEST(ElementValueTable, EveryReadGivesTheBitsLastWrittenAndCopiesKeepThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Write> every_id;
    // The test comes before the decrement, so the unsigned id runs from 66 down to 0 without
    // wrapping. Adding the id and 0.5 keeps each value off its default: id 6 gets 1 + 6 + 0.5 =
    // 7.5.
    for (std::size_t id = element_value_count; id-- > 0;)
        every_id.push_back({id, element_value_defaults()[id] + double(id) + 0.5});
    struct Case {
        std::string name;
        std::vector<Write> writes;
        int set;  // values the table holds after the writes
    };
    const std::vector<Case> cases = {
        {"nothing written", {}, 0},
        {"one value", {{POS_X, 3}}, 1},
        {"overwritten", {{POS_X, 3}, {POS_X, -7.25}}, 1},
        {"defaults written set nothing", {{SCA_X, 1}, {TEXTURE, noone}, {OFFSET_Y, -8}}, 0},
        {"back to its default", {{SIZE_X, 2}, {SIZE_X, 16}}, -1},
        {"-0 over a default of 0", {{POS_Y, -0.0}}, 1},
        {"0 over a set -0", {{POS_Y, -0.0}, {POS_Y, 0.0}}, -1},
        {"not-a-number of either sign", {{OPACITY, nan}, {TO_Z, -nan}}, 2},
        {"ids out of order, both sides of the 64th",
         {{TEXTURE, 12}, {POS_X, 1}, {63, 2}, {64, 3}, {OPEN_POSITION_TAB, 4}, {POS_Z, 5}, {62, 6}},
         7},
        {"every id, last first", every_id, element_value_count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementValues table;
        ValueTable want = element_value_defaults();
        for (const Write& w : c.writes) {
            table[w.id] = w.value;
            want[w.id] = w.value;
        }
        expect_bits(table, want);
        // A count of -1 skips this check: once a set value is written back to its default, only
        // what it reads matters, not whether it is still stored. A -0 over a default of 0 does
        // count as set, so defaults are told apart by their bits.
        if (c.set >= 0) {
            EXPECT_EQ(table.set_count(), c.set);
        }

        const ElementValues copied(table);
        expect_bits(copied, want);
        // Over a table that holds other values, of another count.
        ElementValues assigned;
        assigned[WIND_ZMAX] = 9;
        assigned[BEND_SIZE] = 1;
        assigned = table;
        expect_bits(assigned, want);
        ElementValues from_plain(want);
        expect_bits(from_plain, want);
        // A table that has been moved from must read as all defaults again, not merely be fit to
        // destroy.
        ElementValues moved(std::move(from_plain));
        expect_bits(moved, want);
        expect_bits(from_plain, element_value_defaults());
    }
}

TEST(ElementValueTable, WritesThroughIndexChainAndAddLikePlainNumbers) {
    ElementValues table;
    table[SCA_X] = table[SCA_Y] = table[SCA_Z] = 2.5;
    table[POS_Z] += 6;
    table[POS_Z] += 0.5;
    table[SIZE_Z] -= 1;
    table[TO_X] = table[SIZE_Z];
    ValueTable want = element_value_defaults();
    want[SCA_X] = want[SCA_Y] = want[SCA_Z] = 2.5;
    want[POS_Z] = 6.5;
    want[SIZE_Z] = want[TO_X] = 15;
    expect_bits(table, want);
    EXPECT_EQ(table, want);
    // Whole plain tables in and out: entries equal to the defaults are not kept.
    ElementValues plain;
    plain = want;
    // The three scales, POS_Z, SIZE_Z and TO_X are the six that differ from their defaults.
    EXPECT_EQ(plain.set_count(), 6);
    expect_bits(plain, want);
    // A run of ids: set ones overwritten, new ones put in their places, the ones around kept.
    ElementValues ranged;
    ranged[POS_X] = 1;
    ranged[FROM_Y] = 2;
    ranged[TO_Y] = 3;
    ranged[OFFSET_X] = 4;
    // FROM_X to TO_Z.
    ranged.set(FROM_X, std::array<double, 6>{5, 6, 0, 0, 0, -0.0});
    // TO_Y is left out here because the run writes 0, its default, over the 3 set before. POS_X
    // and OFFSET_X lie outside the run and keep their values.
    ValueTable ranged_want = element_value_defaults();
    ranged_want[POS_X] = 1;
    ranged_want[FROM_X] = 5;
    ranged_want[FROM_Y] = 6;
    ranged_want[TO_Z] = -0.0;
    ranged_want[OFFSET_X] = 4;
    expect_bits(ranged, ranged_want);

    // Only six values are stored, yet a loop over the table has to deliver the defaults as well
    // for the sums to agree.
    double sum = 0;
    for (double v : plain) sum += v;
    double want_sum = 0;
    for (double v : want) want_sum += v;
    EXPECT_EQ(sum, want_sum);
}
