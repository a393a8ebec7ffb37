/*
 * Runs the element value actions from one table: a row says which value id an action writes, how
 * its arguments are read, whether repeats merge and what extra work it needs. Public functions and
 * scripts both end in run, which looks up the row by its Kind and makes the writes between
 * el_value_set_start and el_value_set_done. Per-axis actions also depend on the shared axis_edit,
 * read at the time of the call. The enum and the table must therefore stay in the same order.
 */
#include "history/value_actions.h"

#include "model/selection.h"
#include "model/value_edit.h"
#include "model/value_limits.h"

namespace {

// How an action takes its arguments.
enum class Shape : unsigned char {
    numeric,  // value, add
    choice,   // value; always replaces
    triple,   // x, y, z; always replaces
    uniform,  // value, add for all three axes
};
// Extra work of a few actions.
enum class Extra : unsigned char { none, percent, clamp_bend };

// The actions in table order.
enum Kind : int {
    // The numbers count up from 0 and index rows directly, so a new kind goes at the same position
    // in both lists. A row in the wrong place still compiles and makes the action write another
    // value.
    va_pos,
    va_pos_xyz,
    va_rot,
    va_rot_xyz,
    va_size,
    va_size_xyz,
    va_offset,
    va_offset_xyz,
    va_sca,
    // Differs from va_scale_xyz only in its arguments: this one spreads a single number and add
    // over the three scale ids, the other takes three numbers and replaces. Both start at SCA_X.
    va_sca_xyz,
    va_scale_xyz,
    va_inherit_bend,
    va_bend_angle,
    va_bend_axis,
    va_bend_invert,
    va_bend_lock,
    va_bend_max,
    va_bend_min,
    va_bend_offset,
    va_bend_size,
    // One of four choices whose repeats may merge, with va_bend_part, va_mix_color and
    // va_blend_color. The other choices record a separate step each time, while the numeric,
    // triple and uniform rows all allow merging.
    va_bend_size_custom,
    va_bend_part,
    va_texture,
    va_inherit_color,
    va_mix_amount,
    va_mix_color,
    va_blend_color,
    va_opacity,
    va_brightness,
    va_open_position_tab,
    va_wind_axis,
    va_wind_zmin_enable,
    va_wind_zmin,
    va_wind_zmax_enable,
    va_wind_zmax,
    va_inflate,
    // Writes the single id BEND_SHAPE, so unlike va_bend_angle or va_bend_axis it does not depend
    // on axis_edit.
    va_bend,
    va_mirror_texture,
    va_invert,
    va_face_camera,
    va_hover,
    va_extrude,
    va_hide_back,
    va_hide_front,
};

// Declared ahead to break a circle: rows stores the addresses of the script functions, these call
// run_script, and run_script reads rows.
Value run_script(Kind kind, const ScriptArgs& a);

// A script receives only its arguments, which do not say which action was asked for. Making the
// kind a template argument gives each action a function of its own, with its row number built in.
template <Kind K>
Value script(const ScriptArgs& a) {
    return run_script(K, a);
}

// What run needs to know of one action. A new action that fits an existing Shape and Extra needs
// no code in run, just a kind, a row, a reference and a public function.
struct Row {
    // The exported references bind to this member, and run hands the same object to
    // el_value_set_start, so a step is recorded under the script that callers can refer to.
    ScriptRef script;
    Shape shape;
    int id;         // the value id, the x member for per-axis and three-axis actions
    bool per_axis;  // the id is id + axis_edit
    bool combine;   // a repeated step merges into the newest entry
    // At most one extra per row: percent changes the number before it is written, clamp_bend acts
    // after the writes.
    Extra extra;
};

// In the order of Kind. Being constinit, the table is filled before any code runs at startup, so
// the references bound to it can be used from other files' initializers.
constinit Row rows[] = {
    {{"action_el_pos", &script<va_pos>}, Shape::numeric, POS_X, true, true, Extra::none},
    {{"action_el_pos_xyz", &script<va_pos_xyz>}, Shape::triple, POS_X, false, true, Extra::none},
    {{"action_el_rot", &script<va_rot>}, Shape::numeric, ROT_X, true, true, Extra::none},
    {{"action_el_rot_xyz", &script<va_rot_xyz>}, Shape::triple, ROT_X, false, true, Extra::none},
    {{"action_el_size", &script<va_size>}, Shape::numeric, SIZE_X, true, true, Extra::none},
    {{"action_el_size_xyz", &script<va_size_xyz>}, Shape::triple, SIZE_X, false, true, Extra::none},
    {{"action_el_offset", &script<va_offset>}, Shape::numeric, OFFSET_X, true, true, Extra::none},
    {{"action_el_offset_xyz", &script<va_offset_xyz>}, Shape::triple, OFFSET_X, false, true, Extra::none},
    {{"action_el_sca", &script<va_sca>}, Shape::numeric, SCA_X, true, true, Extra::none},
    {{"action_el_sca_xyz", &script<va_sca_xyz>}, Shape::uniform, SCA_X, false, true, Extra::none},
    {{"action_el_scale_xyz", &script<va_scale_xyz>}, Shape::triple, SCA_X, false, true, Extra::none},
    {{"action_el_inherit_bend", &script<va_inherit_bend>}, Shape::choice, INHERIT_BEND, false, false, Extra::none},
    {{"action_el_bend_angle", &script<va_bend_angle>}, Shape::numeric, BEND_ANGLE_X, true, true, Extra::none},
    {{"action_el_bend_axis", &script<va_bend_axis>}, Shape::choice, BEND_AXIS_X, true, false, Extra::none},
    {{"action_el_bend_invert", &script<va_bend_invert>}, Shape::choice, BEND_INVERT_X, true, false, Extra::clamp_bend},
    {{"action_el_bend_lock", &script<va_bend_lock>}, Shape::choice, BEND_LOCK, false, false, Extra::none},
    {{"action_el_bend_max", &script<va_bend_max>}, Shape::numeric, BEND_MAX_X, true, true, Extra::clamp_bend},
    {{"action_el_bend_min", &script<va_bend_min>}, Shape::numeric, BEND_MIN_X, true, true, Extra::clamp_bend},
    {{"action_el_bend_offset", &script<va_bend_offset>}, Shape::numeric, BEND_OFFSET, false, true, Extra::none},
    {{"action_el_bend_size", &script<va_bend_size>}, Shape::numeric, BEND_SIZE, false, true, Extra::none},
    {{"action_el_bend_size_custom", &script<va_bend_size_custom>}, Shape::choice, BEND_SIZE_CUSTOM, false, true, Extra::none},
    {{"action_el_bend_part", &script<va_bend_part>}, Shape::choice, BEND_PART, false, true, Extra::none},
    {{"action_el_texture", &script<va_texture>}, Shape::choice, TEXTURE, false, false, Extra::none},
    {{"action_el_inherit_color", &script<va_inherit_color>}, Shape::choice, INHERIT_COLOR, false, false, Extra::none},
    {{"action_el_mix_amount", &script<va_mix_amount>}, Shape::numeric, MIX_AMOUNT, false, true, Extra::percent},
    {{"action_el_mix_color", &script<va_mix_color>}, Shape::choice, MIX_COLOR, false, true, Extra::none},
    {{"action_el_blend_color", &script<va_blend_color>}, Shape::choice, BLEND_COLOR, false, true, Extra::none},
    {{"action_el_opacity", &script<va_opacity>}, Shape::numeric, OPACITY, false, true, Extra::percent},
    {{"action_el_brightness", &script<va_brightness>}, Shape::numeric, BRIGHTNESS, false, true, Extra::percent},
    {{"action_el_open_position_tab", &script<va_open_position_tab>}, Shape::choice, OPEN_POSITION_TAB, false, false, Extra::none},
    {{"action_el_wind_axis", &script<va_wind_axis>}, Shape::choice, WIND_AXIS, false, false, Extra::none},
    {{"action_el_wind_zmin_enable", &script<va_wind_zmin_enable>}, Shape::choice, WIND_ZMIN_ENABLE, false, false, Extra::none},
    {{"action_el_wind_zmin", &script<va_wind_zmin>}, Shape::numeric, WIND_ZMIN, false, true, Extra::none},
    {{"action_el_wind_zmax_enable", &script<va_wind_zmax_enable>}, Shape::choice, WIND_ZMAX_ENABLE, false, false, Extra::none},
    {{"action_el_wind_zmax", &script<va_wind_zmax>}, Shape::numeric, WIND_ZMAX, false, true, Extra::none},
    {{"action_el_inflate", &script<va_inflate>}, Shape::numeric, INFLATE, false, true, Extra::none},
    {{"action_el_bend", &script<va_bend>}, Shape::choice, BEND_SHAPE, false, false, Extra::none},
    {{"action_el_mirror_texture", &script<va_mirror_texture>}, Shape::choice, MIRROR_TEXTURE, false, false, Extra::none},
    {{"action_el_invert", &script<va_invert>}, Shape::choice, INVERT, false, false, Extra::none},
    {{"action_el_face_camera", &script<va_face_camera>}, Shape::choice, FACE_CAMERA, false, false, Extra::none},
    {{"action_el_hover", &script<va_hover>}, Shape::choice, HOVER, false, false, Extra::none},
    {{"action_el_extrude", &script<va_extrude>}, Shape::choice, EXTRUDE, false, false, Extra::none},
    {{"action_el_hide_back", &script<va_hide_back>}, Shape::choice, HIDE_BACK, false, false, Extra::none},
    {{"action_el_hide_front", &script<va_hide_front>}, Shape::choice, HIDE_FRONT, false, false, Extra::none},
};
// Checks the count only: va_hide_front is 43, so 44 rows are required. It does not notice two rows
// swapped, and a kind added after va_hide_front has to take its place in this line.
static_assert(sizeof rows / sizeof rows[0] == va_hide_front + 1);

// Carries out one action on the value ids its row names. Triple rows read vec and ignore value and
// add; the other shapes ignore vec, which is why it has a default.
void run(Kind kind, double value, double add, const vec3& vec = vec3(0)) {
    const Row& r = rows[kind];
    // Has to come before the first write, since the writes carry no script of their own: this call
    // ties them to the action and says whether the step may merge.
    el_value_set_start(r.script, r.combine);
    // The x, y and z ids follow one another, so with axis_edit 2 the va_pos row writes POS_X + 2,
    // the z position. Values other than 0 to 2 would reach an unrelated id.
    int id = r.per_axis ? r.id + axis_edit : r.id;
    switch (r.shape) {
        // Percent rows take whole percents and store fractions: 50 with add 0 writes 0.5, and 5
        // with add 1 asks for a change of 0.05. Add is passed on unscaled.
        case Shape::numeric: el_value_set(id, r.extra == Extra::percent ? value / 100 : value, add); break;
        // The add given to run is dropped: a choice is a setting or an id, where adding to the old
        // value would have no meaning.
        case Shape::choice: el_value_set(id, value, 0); break;
        case Shape::triple:
            // Three writes inside one bracket, so the axes are undone together. Add is 0, which
            // makes the vector the new value and not a change.
            for (int i = 0; i < 3; ++i) el_value_set(id + i, vec[std::size_t(i)], 0);
            break;
        case Shape::uniform:
            // Each axis gets the same number. With value 0.5 and add 1 that asks for 0.5 more on
            // every axis, so unequal scales keep their differences and not their proportions.
            for (int i = 0; i < 3; ++i) el_value_set(id + i, value, add);
            break;
    }
    // Comes after the write, so that it works on the new value, and before the bracket closes, so
    // that it belongs to the same step. The rows with this extra are all per axis, so axis_edit is
    // the axis just written.
    if (r.extra == Extra::clamp_bend) el_value_clamp_bend(axis_edit);
    el_value_set_done();
}

// Reads the arguments by the row's shape: three numbers for a triple, otherwise value and add. For
// a choice the second number has no effect, as run replaces it with 0.
Value run_script(Kind kind, const ScriptArgs& a) {
    if (rows[kind].shape == Shape::triple) run(kind, 0, 0, vec3(a.real(0), a.real(1), a.real(2)));
    else run(kind, a.real(0), a.real(1));
    return {};
}

}  // namespace

// Each reference is looked up by kind and not by a bare number, so it follows its row when kinds
// and rows move together.
const ScriptRef& script_action_el_pos = rows[va_pos].script;
const ScriptRef& script_action_el_pos_xyz = rows[va_pos_xyz].script;
const ScriptRef& script_action_el_rot = rows[va_rot].script;
const ScriptRef& script_action_el_rot_xyz = rows[va_rot_xyz].script;
const ScriptRef& script_action_el_size = rows[va_size].script;
const ScriptRef& script_action_el_size_xyz = rows[va_size_xyz].script;
const ScriptRef& script_action_el_offset = rows[va_offset].script;
const ScriptRef& script_action_el_offset_xyz = rows[va_offset_xyz].script;
const ScriptRef& script_action_el_sca = rows[va_sca].script;
const ScriptRef& script_action_el_sca_xyz = rows[va_sca_xyz].script;
const ScriptRef& script_action_el_scale_xyz = rows[va_scale_xyz].script;
const ScriptRef& script_action_el_inherit_bend = rows[va_inherit_bend].script;
const ScriptRef& script_action_el_bend_angle = rows[va_bend_angle].script;
const ScriptRef& script_action_el_bend_axis = rows[va_bend_axis].script;
const ScriptRef& script_action_el_bend_invert = rows[va_bend_invert].script;
const ScriptRef& script_action_el_bend_lock = rows[va_bend_lock].script;
const ScriptRef& script_action_el_bend_max = rows[va_bend_max].script;
const ScriptRef& script_action_el_bend_min = rows[va_bend_min].script;
const ScriptRef& script_action_el_bend_offset = rows[va_bend_offset].script;
const ScriptRef& script_action_el_bend_size = rows[va_bend_size].script;
const ScriptRef& script_action_el_bend_size_custom = rows[va_bend_size_custom].script;
const ScriptRef& script_action_el_bend_part = rows[va_bend_part].script;
const ScriptRef& script_action_el_texture = rows[va_texture].script;
const ScriptRef& script_action_el_inherit_color = rows[va_inherit_color].script;
const ScriptRef& script_action_el_mix_amount = rows[va_mix_amount].script;
const ScriptRef& script_action_el_mix_color = rows[va_mix_color].script;
const ScriptRef& script_action_el_blend_color = rows[va_blend_color].script;
const ScriptRef& script_action_el_opacity = rows[va_opacity].script;
const ScriptRef& script_action_el_brightness = rows[va_brightness].script;
const ScriptRef& script_action_el_open_position_tab = rows[va_open_position_tab].script;
const ScriptRef& script_action_el_wind_axis = rows[va_wind_axis].script;
const ScriptRef& script_action_el_wind_zmin_enable = rows[va_wind_zmin_enable].script;
const ScriptRef& script_action_el_wind_zmin = rows[va_wind_zmin].script;
const ScriptRef& script_action_el_wind_zmax_enable = rows[va_wind_zmax_enable].script;
const ScriptRef& script_action_el_wind_zmax = rows[va_wind_zmax].script;
const ScriptRef& script_action_el_inflate = rows[va_inflate].script;
const ScriptRef& script_action_el_bend = rows[va_bend].script;
const ScriptRef& script_action_el_mirror_texture = rows[va_mirror_texture].script;
const ScriptRef& script_action_el_invert = rows[va_invert].script;
const ScriptRef& script_action_el_face_camera = rows[va_face_camera].script;
const ScriptRef& script_action_el_hover = rows[va_hover].script;
const ScriptRef& script_action_el_extrude = rows[va_extrude].script;
const ScriptRef& script_action_el_hide_back = rows[va_hide_back].script;
const ScriptRef& script_action_el_hide_front = rows[va_hide_front].script;

// This and the other per-axis actions have no axis parameter, so the caller must have axis_edit
// set to the wanted axis first.
void action_el_pos(double value, double add) { run(va_pos, value, add); }
// The two zeros only fill the value and add places, which a triple never reads.
void action_el_pos_xyz(const vec3& vec) { run(va_pos_xyz, 0, 0, vec); }
void action_el_rot(double value, double add) { run(va_rot, value, add); }
void action_el_rot_xyz(const vec3& vec) { run(va_rot_xyz, 0, 0, vec); }
void action_el_size(double value, double add) { run(va_size, value, add); }
void action_el_size_xyz(const vec3& vec) { run(va_size_xyz, 0, 0, vec); }
void action_el_offset(double value, double add) { run(va_offset, value, add); }
void action_el_offset_xyz(const vec3& vec) { run(va_offset_xyz, 0, 0, vec); }
void action_el_sca(double value, double add) { run(va_sca, value, add); }
// One number for all three axes; use action_el_scale_xyz to give each axis its own.
void action_el_sca_xyz(double value, double add) { run(va_sca_xyz, value, add); }
void action_el_scale_xyz(const vec3& vec) { run(va_scale_xyz, 0, 0, vec); }
void action_el_inherit_bend(double value) { run(va_inherit_bend, value, 0); }
void action_el_bend_angle(double value, double add) { run(va_bend_angle, value, add); }
void action_el_bend_axis(double value) { run(va_bend_axis, value, 0); }
// Also clamps the bend of the edited axis within the same step, as the bend_max and bend_min
// actions do.
void action_el_bend_invert(double value) { run(va_bend_invert, value, 0); }
void action_el_bend_lock(double value) { run(va_bend_lock, value, 0); }
void action_el_bend_max(double value, double add) { run(va_bend_max, value, add); }
void action_el_bend_min(double value, double add) { run(va_bend_min, value, add); }
void action_el_bend_offset(double value, double add) { run(va_bend_offset, value, add); }
void action_el_bend_size(double value, double add) { run(va_bend_size, value, add); }
void action_el_bend_size_custom(double value) { run(va_bend_size_custom, value, 0); }
void action_el_bend_part(double value) { run(va_bend_part, value, 0); }
// The id passes through run as a double, which holds every 32-bit int exactly.
void action_el_texture(int texture) { run(va_texture, texture, 0); }
void action_el_inherit_color(double value) { run(va_inherit_color, value, 0); }
// Takes percent, like opacity and brightness: a call with 25 and add 0 writes 0.25. Passing a
// fraction such as 0.25 would write 0.0025.
void action_el_mix_amount(double value, double add) { run(va_mix_amount, value, add); }
void action_el_mix_color(double value) { run(va_mix_color, value, 0); }
void action_el_blend_color(double value) { run(va_blend_color, value, 0); }
void action_el_opacity(double value, double add) { run(va_opacity, value, add); }
void action_el_brightness(double value, double add) { run(va_brightness, value, add); }
void action_el_open_position_tab(double value) { run(va_open_position_tab, value, 0); }
void action_el_wind_axis(double value) { run(va_wind_axis, value, 0); }
void action_el_wind_zmin_enable(double value) { run(va_wind_zmin_enable, value, 0); }
void action_el_wind_zmin(double value, double add) { run(va_wind_zmin, value, add); }
void action_el_wind_zmax_enable(double value) { run(va_wind_zmax_enable, value, 0); }
void action_el_wind_zmax(double value, double add) { run(va_wind_zmax, value, add); }
void action_el_inflate(double value, double add) { run(va_inflate, value, add); }
void action_el_bend(double value) { run(va_bend, value, 0); }
void action_el_mirror_texture(double value) { run(va_mirror_texture, value, 0); }
void action_el_invert(double value) { run(va_invert, value, 0); }
void action_el_face_camera(double value) { run(va_face_camera, value, 0); }
void action_el_hover(double value) { run(va_hover, value, 0); }
void action_el_extrude(double value) { run(va_extrude, value, 0); }
void action_el_hide_back(double value) { run(va_hide_back, value, 0); }
void action_el_hide_front(double value) { run(va_hide_front, value, 0); }
