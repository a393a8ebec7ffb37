#include "model/value_limits.h"

#include <climits>
#include <cmath>

#include "model/value_edit.h"
#include "runtime/containers.h"

namespace {

constexpr double general = 100000000;

// The larger of value and low, then the smaller of that and high: high wins when low exceeds
// it. Not-a-number takes the low end, so no value leaves its range.
double limit(double value, double low, double high) { return std::fmin(std::fmax(value, low), high); }

}  // namespace

double el_value_clamp(int id, double value, const ModelElement* el) {
    if (el) {
        if (id >= BEND_ANGLE_X && id <= BEND_ANGLE_Z) {
            int axis = id - BEND_ANGLE_X;
            return limit(value, el->value[std::size_t(BEND_MIN_X + axis)], el->value[std::size_t(BEND_MAX_X + axis)]);
        }
        if (id >= BEND_MIN_X && id <= BEND_MIN_Z)
            return limit(value, -general, el->value[std::size_t(BEND_MAX_X + id - BEND_MIN_X)]);
        if (id >= BEND_MAX_X && id <= BEND_MAX_Z)
            return limit(value, el->value[std::size_t(BEND_MIN_X + id - BEND_MAX_X)], general);
    }
    if ((id >= POS_X && id <= POS_Z) || (id >= OFFSET_X && id <= SIZE_Z)) return limit(value, -30000, 30000);
    if (id >= SCA_X && id <= SCA_Z) return limit(value, 0.001, 30000);
    if (id == BEND_SIZE) return limit(value, 0, general);
    if (id == OPACITY || id == BRIGHTNESS || id == MIX_AMOUNT) return limit(value, 0, 1);
    if (id == BLEND_COLOR || id == MIX_COLOR) return limit(value, 0, 16777215);
    // A texture's record id: ids run to the largest int, past the general range.
    if (id == TEXTURE) return limit(value, -general, INT_MAX);
    return limit(value, -general, general);
}

void el_value_clamp_bend(int axis) {
    if (axis < 0 || axis > 2) return;
    int id = BEND_ANGLE_X + axis;
    // The shapes of selected parts show the bend; selected shapes were flagged by the limit's step.
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.selected || el.update_vbuffer || !el.is_part()) return;
        if (const auto* shapes = ds_list_values(el.shape_list))
            for (const Value& v : *shapes)
                if (ModelElement* shape = rec<ModelElement>(v)) shape->update_vbuffer = true;
    });
    // A limit typed a character at a time passes through values never meant ("3" on the way to
    // "30"): the angle is clamped from what it was when the step began, not from what an
    // earlier keystroke of the step cut it to.
    el_value_record(id, [id](ModelElement& el, const Value* began) {
        const double v = el.value[std::size_t(id)];
        const double from = began && began->is_number() ? began->real() : v;
        const double now = el.value[std::size_t(id)] = el_value_clamp(id, from, &el);
        return std::pair<Value, Value>(Value(v), Value(now));
    });
}
