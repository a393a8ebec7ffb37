#include "model/element_values.h"

#include <cmath>
#include <cstring>

#include "runtime/maths.h"
#include "runtime/value.h"

namespace {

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

constexpr ValueTable defaults = make_defaults();

}  // namespace

const ValueTable& element_value_defaults() { return defaults; }

double element_value_default(double id) {
    if (!(id > -1 && id < element_value_count)) return 0;  // also not-a-number
    double whole = std::nearbyint(id);
    if (!real_equal(id, whole) || whole < 0 || whole >= element_value_count) return 0;
    return defaults[std::size_t(whole)];
}

namespace {

const std::shared_ptr<const ValueTable>& shared_defaults() {
    static const std::shared_ptr<const ValueTable> table = std::make_shared<const ValueTable>(defaults);
    return table;
}

// The table made last; a new one equal to it bit for bit (so -0 and 0 differ) shares it.
std::shared_ptr<const ValueTable>& last_fixed_table() {
    static std::shared_ptr<const ValueTable> last = shared_defaults();
    return last;
}

}  // namespace

FixedValueTable::FixedValueTable() : table_(shared_defaults()) {}

FixedValueTable::FixedValueTable(const ValueTable& values) {
    std::shared_ptr<const ValueTable>& last = last_fixed_table();
    if (std::memcmp(last->data(), values.data(), sizeof values) != 0) last = std::make_shared<const ValueTable>(values);
    table_ = last;
}
