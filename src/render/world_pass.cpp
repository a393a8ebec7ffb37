#include "render/world_pass.h"

#include <cmath>
#include <span>
#include <vector>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "model/element_record.h"
#include "model/model_revision.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "render/data_assets.h"
#include "render/ground_and_sky.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "render/shape_batches.h"
#include "render/shape_world_matrix.h"
#include "render/work_camera.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/shader_uniforms.h"
#include "runtime/vertex_buffers.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/matrices.h"
#include "util/scalars.h"

namespace {

constexpr double sky_scale = 15000, sky_horizon_pow = 6.5, sky_contrast = 1;
constexpr double arrow_at = 160, letter_at = 152, letter_scale = 2, arrow_second_scale = 1.25;

// What every shape of one pass shares, worked out once before the first shape.
struct ShapePass {
    bool click = false, select = false;
    bool part_identity = false;  // picking selects parts: shapes take their part's colour
    bool indexed = false;  // shapes take their pick index as their identity colour
    int index_part = noone;  // under part_identity, the part that part_index names
    int part_index = 0;
    int default_sprite = -1;
    int sprite = -2;  // the image bound last; -2 before the first shape
    // Handles of the per-shape uniforms on the program in use, -1 where it has none.
    int blend = -1, mix = -1, brightness = -1, shape = -1;
    double step = 0;
    point3D eye;
};

// Passes of at least this many shapes are handed to the GPU in this many parts; more parts cost
// the software renderer more than they let it start early.
constexpr std::size_t flush_pass_shapes = 1024;
constexpr std::size_t flush_pass_parts = 2;

std::vector<int> pick_table;  // kept, so a pass allocates nothing once it has grown

// The next pick index for the element, or 0 when the pass has used them all.
int pick_index_add(int element) {
    if (pick_table.size() >= std::size_t(render_pick_index_max)) return 0;
    pick_table.push_back(element);
    return int(pick_table.size());
}

int uniform_of(const ShaderRecord& r, std::string_view name) {
    auto it = r.uniform_map.find(name);
    return it == r.uniform_map.end() ? -1 : it->second;
}

// The record of the mode's program made render_shader_obj; false when the mode has none.
bool use_mode(int mode) {
    render_mode = mode;
    const Value shader = ds_map_find_value(render_mode_shader_map, mode);
    render_shader_obj = shader.is_number() ? shader_map_record(shader.id()) : noone;
    if (!rec<ShaderRecord>(render_shader_obj)) return false;
    shader_use();
    return true;
}

// The identity colour of a drawn shape: its id, its part's under part_identity, or in the
// indexed passes the pick index of this pass (record ids are never reused and outgrow 24 bits).
// Negative: the shape is left out (a click picks through the selection and never picks what
// is locked, and a pass past render_pick_index_max leaves the rest out).
double shape_identity(ShapePass& pass, const ModelElement& part, const ModelElement& shape) {
    if (pass.click && (shape.selected || shape.locked || shape.tree_locked)) return -1;
    if (pass.select && !(shape.selected || shape.parent_is_selected || part.parent_is_selected)) return -1;
    if (!pass.indexed) return pass.part_identity ? shape.parent : shape.id;
    if (pass.part_identity) {
        if (pass.index_part != part.id) {
            pass.index_part = part.id;
            pass.part_index = pick_index_add(part.id);
        }
        return pass.part_index == 0 ? -1 : pass.part_index;
    }
    const int index = pick_index_add(shape.id);
    return index == 0 ? -1 : index;
}

// The pass being drawn, for the identities of batched shapes.
ShapePass* batch_pass = nullptr;
double batch_identity(const ModelElement& part, const ModelElement& shape) {
    return shape_identity(*batch_pass, part, shape);
}

void draw_shape(ShapePass& pass, const ModelElement& part, const ModelElement& shape) {
    if (shape.hidden || shape.tree_hidden || shape.shape_vbuffer == noone) return;

    const double identity = shape_identity(pass, part, shape);
    if (identity < 0) return;

    const mat4 m = shape_world_matrix(shape.matrix, part.matrix_parent, shape.item_bounce, shape.face_camera,
                                      pass.step, pass.eye);
    // A texture that is gone draws like no texture rather than as nothing.
    const Texture* tex = shape.res == noone ? nullptr : rec<Texture>(shape.res);
    const int sprite = tex ? tex->sprite : pass.default_sprite;
    if (sprite != pass.sprite) {
        render_set_texture(sprite);
        pass.sprite = sprite;
    }
    shader_set_uniform_color(pass.blend, shape.color_blend, shape.color_alpha);
    shader_set_uniform_color(pass.mix, shape.color_mix, shape.color_mix_percent);
    shader_set_uniform_f(pass.brightness, shape.color_brightness);
    shader_set_uniform_color(pass.shape, identity, 1);
    vbuffer_render_matrix(shape.shape_vbuffer, m);
}

// Whether the selection mask takes every shape of the part.
bool selected_whole(const ModelElement& part, const std::vector<Value>& shapes) {
    if (part.parent_is_selected) return true;
    for (const Value& v : shapes) {
        const ModelElement* shape = rec<ModelElement>(v);
        if (!shape || shape->hidden || shape->tree_hidden || shape->shape_vbuffer == noone) continue;
        if (!shape->selected && !shape->parent_is_selected) return false;
    }
    return true;
}

void render_world_part(ShapePass& pass, const ModelElement& part) {
    if (part.hidden || part.tree_hidden) return;
    if (const std::vector<Value>* shapes = ds_list_values(part.shape_list))
        for (const Value& v : *shapes)
            if (const ModelElement* shape = rec<ModelElement>(v)) draw_shape(pass, part, *shape);
}

// Whether the box lies wholly beyond one side of the view that the matrix (world to clip)
// gives: then nothing of it can show.
bool beyond_view(const mat4& clip, const ShapeRun& run) {
    int right = 0, left = 0, top = 0, bottom = 0;
    for (int i = 0; i < 8; ++i) {
        const double x = i & 1 ? run.most[0] : run.least[0], y = i & 2 ? run.most[1] : run.least[1],
                     z = i & 4 ? run.most[2] : run.least[2];
        const double cx = x * clip[0] + y * clip[4] + z * clip[8] + clip[12];
        const double cy = x * clip[1] + y * clip[5] + z * clip[9] + clip[13];
        const double cw = x * clip[3] + y * clip[7] + z * clip[11] + clip[15];
        right += cx > cw;
        left += cx < -cw;
        top += cy > cw;
        bottom += cy < -cw;
    }
    return right == 8 || left == 8 || top == 8 || bottom == 8;
}

// The same shapes in the same order, with the same texture changes, a batched run at a time.
// Runs wholly outside the view are left out, unless the wind moves vertices past their boxes.
void render_world_batches(ShapePass& pass, std::span<const Value> parts) {
    batch_pass = &pass;
    const bool cull = !render_world_moving();
    const mat4 clip = matrix_multiply(matrix_get(matrix_view), matrix_get(matrix_projection));
    // The passes that number their shapes keep those numbers in the slots' second set, the
    // selection mask what it leaves out in the third.
    const int variant = pass.select ? 2 : pass.indexed ? 1 : 0;
    const std::span<const ShapeRun> runs = shape_batch_runs(
        parts, pass.default_sprite, pass.indexed || pass.select ? &batch_identity : nullptr, variant);
    // A large pass is handed over in parts: a software renderer draws the first while the rest
    // is laid out, rather than starting only once the whole pass is.
    std::size_t shapes = 0;
    for (const ShapeRun& run : runs) shapes += run.shape != noone ? 1 : std::size_t(run.to - run.from);
    const std::size_t part_size = shapes >= flush_pass_shapes ? shapes / flush_pass_parts + 1 : shapes + 1;
    std::size_t laid = 0, next_flush = part_size;
    for (const ShapeRun& run : runs) {
        if (laid >= next_flush) {
            gpu_flush();
            next_flush += part_size;
        }
        laid += run.shape != noone ? 1 : std::size_t(run.to - run.from);
        const ModelElement* part = rec<ModelElement>(run.part);
        if (!part) continue;
        if (run.shape != noone) {
            if (const ModelElement* shape = rec<ModelElement>(run.shape)) draw_shape(pass, *part, *shape);
            continue;
        }
        if (cull && run.bounded && beyond_view(clip, run)) continue;
        if (run.sprite != pass.sprite) {
            render_set_texture(run.sprite);
            pass.sprite = run.sprite;
        }
        matrix_set(matrix_world, part->matrix_parent);
        vertex_batch_submit(run.batch, run.from, run.to, variant);
    }
    matrix_world_reset();
}

}  // namespace

int render_pick_element(double index) {
    if (!(index >= 1 && index <= double(pick_table.size()))) return noone;
    return pick_table[std::size_t(index) - 1];
}

WorldAim render_world_aim(const point3D& from, double angle_look_xy, double angle_look_z, double roll) {
    const double level = lengthdir_x(1, angle_look_z);
    const double dx = lengthdir_x(1, angle_look_xy + 180) * level, dy = lengthdir_y(1, angle_look_xy + 180) * level,
                 dz = lengthdir_z(1, angle_look_z);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double c = lengthdir_x(1, -roll) / length, s = lengthdir_y(1, -roll);
    return {point3D(from[0] + dx, from[1] + dy, from[2] + dz),
            vec3(-c * dx * dz - s * dy, s * dx - c * dy * dz, c * (dx * dx + dy * dy))};
}

void render_world_start(double zfar) {
    if (const WorkCamera* camera = view_cam()) {
        cam_from = camera->from;
        const WorldAim aim = render_world_aim(cam_from, camera->angle_look_xy, camera->angle_look_z, camera->roll);
        cam_to = aim.to;
        cam_up = aim.up;
    }
    cam_fov = render_world_fov;
    cam_near = render_world_near;
    cam_far = zfar;
    gpu_set_ztestenable(true);
    gpu_set_zwriteenable(true);
    render_set_projection(cam_from, cam_to, cam_up, cam_fov, render_ratio, cam_near, cam_far);
    proj_from = cam_from;
    proj_matrix = matrix_get(matrix_projection);
    view_proj_matrix = matrix_multiply(matrix_get(matrix_view), proj_matrix);
}

void render_world_start_light(const point3D& from, const point3D& to, double znear, double zfar, double fov,
                              int colour) {
    render_light_from = from;
    render_light_to = to;
    render_light_near = znear;
    render_light_far = zfar;
    render_light_fov = fov;
    render_light_color = colour;
    gpu_set_ztestenable(true);
    gpu_set_zwriteenable(true);
    render_set_projection(from, to, vec3(0, 0, 1), fov, 1, 1, zfar);
    proj_matrix = matrix_get(matrix_projection);
    view_proj_matrix = matrix_multiply(matrix_get(matrix_view), proj_matrix);
    proj_depth_near = znear;
    proj_depth_far = zfar;
    render_light_matrix = view_proj_matrix;
}

void render_world_done() {
    gpu_set_ztestenable(false);
    gpu_set_zwriteenable(false);
}

void render_world(int mode) {
    if (!app_settings() || !use_mode(mode)) return;
    const SettingsState& settings = *app_settings();
    const WindowState& window = *app_window();
    if (mode != render_mode_depth && mode != render_mode_shape && mode != render_mode_click &&
        mode != render_mode_select && window.program_mode == program_mode_modeling)
        render_world_ground();

    const ShaderRecord& program = *rec<ShaderRecord>(render_shader_obj);
    ShapePass pass;
    pass.click = mode == render_mode_click;
    pass.select = mode == render_mode_select;
    pass.part_identity = pass.click && settings.setting_hide_shapes;
    pass.indexed = pass.click || mode == render_mode_shape;
    if (pass.indexed) pick_table.clear();
    pass.default_sprite = data_sprite(image_default_shape);
    pass.blend = uniform_of(program, "uBlendColor");
    pass.mix = uniform_of(program, "uMixColor");
    pass.brightness = uniform_of(program, "uBrightness");
    pass.shape = uniform_of(program, "uShape");
    pass.step = current_step;
    pass.eye = proj_from;
    // Picking and the selection mask leave batched shapes out through their identity.
    const bool batches = shape_batches_enabled && gpu_program_draws_batches();
    if (const std::vector<Value>* parts = ds_list_values(render_list)) {
        if (batches) {
            render_world_batches(pass, *parts);
        } else {
            for (const Value& v : *parts)
                if (const ModelElement* part = rec<ModelElement>(v)) render_world_part(pass, *part);
        }
    }

    shader_clear();
    // A shape's texture may have turned filtering on; the pass leaves it off.
    if (gpu_get_tex_filter()) gpu_set_tex_filter(false);
}

void render_world_ground() {
    const int second = app_settings() && app_settings()->setting_z_is_up ? c_axisgreen : c_axisblue;
    const int letter =
        app_settings() && app_settings()->setting_z_is_up ? background_ground_y_vbuffer : background_ground_z_vbuffer;
    render_set_uniform_color("uBlendColor", c_white, 1);
    render_set_uniform_int("uIsGround", 1);
    render_set_uniform("uBrightness", 1);
    render_set_uniform_color("uMixColor", c_black, 0);
    render_set_uniform_color("uShape", c_black, 0);
    render_set_texture(data_sprite(image_default_shape));

    struct Draw {
        int colour, buffer;
        point3D position;
        double turn, scale;
    };
    const Draw draws[] = {
        {second, background_ground_axis_vbuffer, point3D(0), -90, 1},
        {c_axisred, background_ground_axis_vbuffer, point3D(0), 0, 1},
        {second, background_ground_arrow_vbuffer, point3D(0, arrow_at, 0), -90, 1},
        {second, background_ground_arrow_vbuffer, point3D(0, arrow_at, 0), -90, arrow_second_scale},
        {c_axisred, background_ground_arrow_vbuffer, point3D(arrow_at, 0, 0), 0, 1},
        {c_axisred, background_ground_x_vbuffer, point3D(letter_at, 0, 0), 0, letter_scale},
        {second, letter, point3D(0, letter_at, 0), -90, letter_scale},
    };
    // Seen from below, the grid would only hide the model.
    if (real_greater(cam_from[2], 0))
        vbuffer_render(background_ground_vbuffer, point3D(0), vec3(0), vec3(1), pr_linelist);
    for (const Draw& d : draws) {
        render_set_uniform_color("uBlendColor", d.colour, 1);
        vbuffer_render(d.buffer, d.position, vec3(0, 0, d.turn), vec3(d.scale), pr_linelist);
    }
}

bool render_world_select_takes_all() {
    // Asked by several passes of a frame: worked out again only when the model or the selection changed.
    static std::uint64_t seen = ~std::uint64_t(0);
    static bool all = true;
    if (seen == model_revision) return all;
    seen = model_revision;
    all = true;
    if (el_selection_is_all()) return all;
    const std::vector<Value>* parts = ds_list_values(render_list);
    if (!parts) return all;
    for (const Value& v : *parts) {
        const ModelElement* part = rec<ModelElement>(v);
        if (!part || part->hidden || part->tree_hidden) continue;
        const std::vector<Value>* shapes = ds_list_values(part->shape_list);
        if (shapes && !selected_whole(*part, *shapes)) return all = false;
    }
    return all;
}

bool render_world_moving() {
    const SettingsState* settings = app_settings();
    const bool wind = settings && settings->setting_wind && settings->setting_wind_speed != 0 &&
                      settings->setting_wind_strength != 0;
    // Worked out again only when the model changed (what is selected plays no part): a frame asks
    // every time.
    static std::uint64_t seen = ~std::uint64_t(0);
    static bool bounce = false, sway = false;
    if (seen != model_revision_unselected()) {
        seen = model_revision_unselected();
        bounce = sway = false;
        with_all<ModelElement>([](const ModelElement& el) {
            if (el.is_part() || el.hidden || el.tree_hidden || el.shape_vbuffer == noone) return;
            bounce = bounce || el.item_bounce;
            sway = sway || el.sways;
        });
    }
    return bounce || (wind && sway);
}

void render_world_background() {
    if (!render_background || !app_settings() || !use_mode(render_mode_sky)) return;
    const SettingsState& settings = *app_settings();
    const WindowState& window = *app_window();
    const bool modeling = window.program_mode == program_mode_modeling;
    render_set_uniform_color("uColorTop", modeling ? c_viewport_top : settings.setting_preview_background_top, 1);
    render_set_uniform_color(
        "uColorBottom", modeling ? c_viewport_bottom : settings.setting_preview_background_bottom, 1);
    render_set_uniform("uHorizonPow", sky_horizon_pow);
    render_set_uniform("uContrast", sky_contrast);
    vbuffer_render(background_sky_vbuffer, cam_from, vec3(0), vec3(sky_scale));
}
