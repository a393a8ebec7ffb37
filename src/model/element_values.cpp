/*
 * Holds the default value of every element setting and two compact ways to store a table of them.
 * A FixedValueTable points to a shared table that is never changed or freed, so records with equal
 * defaults share one. An ElementValues keeps just the entries that differ from the defaults: a bit
 * per id in two 64-bit words, and the values packed in ascending id order. The bits and the packed
 * array must change together, as a value is found by counting bits.
 */
#include "model/element_values.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/maths.h"
#include "runtime/value.h"

namespace {

// Entries not named here stay 0.
constexpr ValueTable make_defaults() {
    ValueTable t{};
    t[SCA_X] = t[SCA_Y] = t[SCA_Z] = 1;
    t[INHERIT_COLOR] = 1;
    t[OPACITY] = 1;
    t[BLEND_COLOR] = 16777215;
    t[BEND_ENABLED] = t[BEND_SHAPE] = t[BEND_LOCK] = 1;
    t[BEND_MIN_X] = t[BEND_MIN_Y] = t[BEND_MIN_Z] = -180;
    t[BEND_MAX_X] = t[BEND_MAX_Y] = t[BEND_MAX_Z] = 180;
    t[BEND_PART] = bend_part_upper;
    t[BEND_SIZE] = 4;
    t[OFFSET_X] = t[OFFSET_Y] = -8;
    t[SIZE_X] = t[SIZE_Y] = t[SIZE_Z] = 16;
    t[WIND_AXIS] = wind_axis_none;
    t[TEXTURE] = noone;
    return t;
}

}  // namespace

constexpr ValueTable element_default_values = make_defaults();

namespace {

const ValueTable& defaults = element_default_values;

}  // namespace

const ValueTable& element_value_defaults() { return defaults; }

double element_value_default(double id) {
    if (!(id > -1 && id < element_value_count)) return 0;  // also not-a-number
    // Rounding can land outside the table, -0.9 on -1 for one, so the range is tested again before
    // indexing.
    double whole = std::nearbyint(id);
    if (!real_equal(id, whole) || whole < 0 || whole >= element_value_count) return 0;
    return defaults[std::size_t(whole)];
}

namespace {

// Every fixed table made, each distinct bit for bit (so -0 and 0 differ), the defaults first. The
// root's defaults change only on a reset, so few are ever made; the one made last is found first.
std::vector<std::unique_ptr<const ValueTable>>& fixed_tables() {
    static auto* tables = [] {
        // Each table has its own allocation, so the pointers records hold stay good when the
        // vector grows.
        auto* made = new std::vector<std::unique_ptr<const ValueTable>>();  // outlives the records
        made->push_back(std::make_unique<const ValueTable>(defaults));
        return made;
    }();
    return *tables;
}

}  // namespace

FixedValueTable::FixedValueTable() : table_(fixed_tables()[0].get()) {}

FixedValueTable::FixedValueTable(const ValueTable& values) {
    std::vector<std::unique_ptr<const ValueTable>>& tables = fixed_tables();
    for (std::size_t i = tables.size(); i-- > 0;)
        if (std::memcmp(tables[i]->data(), values.data(), sizeof values) == 0) {
            table_ = tables[i].get();
            return;
        }
    tables.push_back(std::make_unique<const ValueTable>(values));
    table_ = tables.back().get();
}

ElementValues& ElementValues::operator=(const ElementValues& other) {
    // Assigning to itself is skipped, as memcpy must not copy a block onto itself.
    if (this != &other) assign(other.set_, other.values_);
    return *this;
}

ElementValues& ElementValues::operator=(const ValueTable& values) {
    std::uint64_t set[2]{};
    double kept[element_value_count];
    int count = 0;
    if (std::memcmp(values.data(), defaults.data(), sizeof values) != 0)
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!same_bits(values[i], defaults[i])) {
                // Id 70, for example, is bit 6 of the second word. Going up through the ids leaves
                // kept in the order assign expects.
                set[i / 64] |= std::uint64_t(1) << (i % 64);
                kept[count++] = values[i];
            }
    assign(set, kept);
    return *this;
}

void ElementValues::assign(const std::uint64_t set[2], const double* values) {
    ++model_edits;
    const int count = bit_count(set[0]) + bit_count(set[1]);
    // set_count still has to tell the old count here, so the bits are replaced afterwards. An
    // equal count reuses the array; a count of 0 leaves none.
    if (count != set_count()) {
        delete[] values_;
        values_ = count ? new double[std::size_t(count)] : nullptr;
    }
    set_[0] = set[0];
    set_[1] = set[1];
    if (count) std::memcpy(values_, values, std::size_t(count) * sizeof(double));
}

ValueTable ElementValues::array() const {
    // Starts from the defaults and overwrites the set ids, lowest first: with bits 1 and 3 set,
    // they take the first and second packed values.
    ValueTable out = defaults;
    std::size_t n = 0;
    for (std::size_t word = 0; word < 2; ++word)
        for (std::uint64_t bits = set_[word]; bits; bits &= bits - 1)
            out[word * 64 + std::size_t(std::countr_zero(bits))] = values_[n++];
    return out;
}

// The id must not be set yet, or it would get a second slot. With ids 3 and 9 held, id 5 goes into
// slot 1 and the value of 9 moves to slot 2.
void ElementValues::insert(std::size_t id, double v) {
    const std::size_t count = std::size_t(set_count()), at = place(id);
    double* grown = new double[count + 1];
    if (at) std::memcpy(grown, values_, at * sizeof(double));
    grown[at] = v;
    if (count > at) std::memcpy(grown + at + 1, values_ + at, (count - at) * sizeof(double));
    delete[] values_;
    values_ = grown;
    set_[id / 64] |= std::uint64_t(1) << (id % 64);
}

// Compares numbers, not bits, so 0 equals -0 even where one side stores the entry and the other
// leaves it at the default.
bool operator==(const ElementValues& a, const ElementValues& b) {
    for (std::size_t i = 0; i < element_value_count; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

bool operator==(const ElementValues& a, const ValueTable& b) {
    for (std::size_t i = 0; i < element_value_count; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}
