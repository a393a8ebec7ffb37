/*
 * Copies, pastes and resets the three values of a transform category, and flips the settings that
 * fold option groups or combine the scale fields. The versions taking a record id find the record,
 * then hand its name and copy array to the versions taking a name, which look the name up in one
 * table of transforms. Copying reads the edited element, while pasting and resetting go through
 * the history actions that act on the selection.
 */
#include "actions/category_actions.h"

#include "history/value_actions.h"
#include "model/element_values.h"
#include "model/selection.h"
#include "settings/settings_state.h"
#include "ui/panels/panels.h"

namespace {

// Taking F as a function of an int picks the record version of the overloaded actions. An argument
// that is not a number is ignored.
template <void (*F)(int)>
Value run_category(const ScriptArgs& a) {
    if (a[0].is_number()) F(a[0].id());
    return {};
}

constinit const ScriptRef category_scripts[] = {
    {"action_category_copy", &run_category<action_category_copy>},
    {"action_category_paste", &run_category<action_category_paste>},
    {"action_category_reset", &run_category<action_category_reset>},
    {"action_category_combine_scale", &script_of<action_category_combine_scale>},
    {"action_collapse_backup_models", &script_of_flag<action_collapse_backup_models>},
    {"action_collapse_wind", &script_of_flag<action_collapse_wind>},
    {"action_collapse_bend_axis", &script_of_flag<action_collapse_bend_axis>},
};

// A transform category: the x value id of its three, its reset values and the action that sets
// all three on the selection.
struct Transform {
    const char* name;
    // The y and z values are read at id + 1 and id + 2, so the three value ids must stay
    // consecutive.
    int id;
    double reset;
    void (*set)(const vec3&);
};

// The names are matched exactly against the category's name, so a category renamed elsewhere must
// be renamed here too.
constexpr Transform transforms[] = {
    {"position", POS_X, 0, action_el_pos_xyz},  {"pivotoffset", OFFSET_X, 0, action_el_offset_xyz},
    {"rotation", ROT_X, 0, action_el_rot_xyz},  {"size", SIZE_X, 16, action_el_size_xyz},
    {"scale", SCA_X, 1, action_el_scale_xyz},
};

// Null for a name outside the table, which turns copy, paste and reset into no action.
const Transform* transform_of(const std::string& name) {
    for (const Transform& t : transforms)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace

std::span<const ScriptRef> category_action_scripts() { return category_scripts; }

void action_category_copy(const std::string& name, vec3& copy) {
    const Transform* t = transform_of(name);
    const ModelElement* el = element_get(el_edit);
    if (!t || !el) return;
    // For "scale" this reads SCA_X and the two values after it. The early return above leaves copy
    // as it was.
    copy = vec3(el->value[std::size_t(t->id)], el->value[std::size_t(t->id + 1)], el->value[std::size_t(t->id + 2)]);
}

void action_category_paste(const std::string& name, const vec3& copy) {
    if (const Transform* t = transform_of(name)) t->set(copy);
}

void action_category_reset(const std::string& name) {
    // One number fills all three values: "size" resets to 16, 16, 16 and "scale" to 1, 1, 1.
    if (const Transform* t = transform_of(name)) t->set(vec3(t->reset));
}

namespace {

// A category record that has a copy array.
Category* copyable(int category) {
    // Null both for an id with no category record and for a category without a copy array, so the
    // callers need one test. Reset uses it too, and so also needs the array although it does not
    // read it.
    Category* c = rec<Category>(category);
    return c && c->copy ? c : nullptr;
}

}  // namespace

void action_category_copy(int category) {
    if (Category* c = copyable(category)) action_category_copy(c->name, *c->copy);
}

void action_category_paste(int category) {
    if (const Category* c = copyable(category)) action_category_paste(c->name, *c->copy);
}

void action_category_reset(int category) {
    if (const Category* c = copyable(category)) action_category_reset(c->name);
}

void action_category_combine_scale() {
    SettingsState& s = *app_settings();
    s.setting_combine_scale = !s.setting_combine_scale;
}

void action_collapse_backup_models(bool flag) { app_settings()->setting_collapse_backup_models = !flag; }

void action_collapse_wind(bool flag) { app_settings()->setting_collapse_wind = !flag; }

void action_collapse_bend_axis(bool flag) {
    // The setting holds one flag per axis, 0 to 2; with axis_edit outside that range nothing is
    // stored, which keeps the index inside the array.
    if (axis_edit >= 0 && axis_edit < 3) app_settings()->setting_collapse_bend_axis[std::size_t(axis_edit)] = !flag;
}
