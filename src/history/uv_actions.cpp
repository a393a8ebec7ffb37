/*
 * Turns each texture area edit into one bracket of value writes: el_value_set_start opens it, a
 * run of el_value_set fills it and el_value_set_done closes it. The run_ functions unpack script
 * arguments by position and call the same public actions, so a script and a direct call take one
 * path.
 */
#include "history/uv_actions.h"

#include "model/value_edit.h"

namespace {

Value run_uv_xy(const ScriptArgs& a) {
    action_el_uv_xy(a.real(0), a.real(1), a.real(2));
    return {};
}

Value run_uv_width_height(const ScriptArgs& a) {
    action_el_uv_width_height(a.real(0), a.real(1), a.real(2));
    return {};
}

Value run_uv_size(const ScriptArgs& a) {
    action_el_uv_size(point2D(a.real(0), a.real(1)), vec3(a.real(2), a.real(3), a.real(4)), a.real(5));
    return {};
}

// The references below pick entries by index, so a reordered entry needs its index changed too.
constinit const ScriptRef uv_scripts[] = {
    {"action_el_uv_xy", &run_uv_xy},
    {"action_el_uv_width_height", &run_uv_width_height},
    {"action_el_uv_length", &script_of_relative<action_el_uv_length>},
    {"action_el_uv_size", &run_uv_size},
};

}  // namespace

const ScriptRef& script_action_el_uv_xy = uv_scripts[0];
const ScriptRef& script_action_el_uv_width_height = uv_scripts[1];
const ScriptRef& script_action_el_uv_length = uv_scripts[2];
const ScriptRef& script_action_el_uv_size = uv_scripts[3];

void action_el_uv_xy(double u, double v, double add) {
    el_value_set_start(script_action_el_uv_xy, true);
    el_value_set(UV_X, u, add);
    el_value_set(UV_Y, v, add);
    el_value_set_done();
}

void action_el_uv_width_height(double w, double h, double add) {
    el_value_set_start(script_action_el_uv_width_height, true);
    el_value_set(SIZE_X, w, add);
    el_value_set(SIZE_Z, h, add);
    // A width of 8 with add 0 gives offset -4; a drag of 2 with add 1 asks for -1 more.
    el_value_set(OFFSET_X, -(w / 2), add);
    el_value_set(OFFSET_Z, -(h / 2), add);
    el_value_set_done();
}

void action_el_uv_length(double l, double add) {
    el_value_set_start(script_action_el_uv_length, true);
    el_value_set(SIZE_Y, l, add);
    el_value_set(OFFSET_Y, -(l / 2), add);
    el_value_set_done();
}

void action_el_uv_size(const point2D& uv, const vec3& size, double add) {
    el_value_set_start(script_action_el_uv_size, true);
    el_value_set(UV_X, uv[0], add);
    el_value_set(UV_Y, uv[1], add);
    el_value_set(SIZE_X, size[0], add);
    el_value_set(SIZE_Y, size[1], add);
    el_value_set(SIZE_Z, size[2], add);
    el_value_set(OFFSET_X, -(size[0] / 2), add);
    el_value_set(OFFSET_Y, -(size[1] / 2), add);
    // Add is a literal 0 here, so even a drag with add 1 replaces this offset.
    el_value_set(OFFSET_Z, 0, 0);
    el_value_set_done();
}
