#include "view/view_pick.h"

#include "bridge/window_state.h"
#include "history/selection_actions.h"
#include "model/element_record.h"
#include "model/model_hooks.h"
#include "model/selection.h"
#include "render/render.h"
#include "render/render_targets.h"
#include "render/shader_registry.h"
#include "render/shader_setters.h"
#include "render/widget_drawing.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/input.h"
#include "runtime/shader_programs.h"
#include "runtime/surfaces.h"
#include "settings/settings_state.h"
#include "view/view.h"

namespace {

// The element a click on el selects: with nothing edited and Control up, the top-level part
// above it, stopping below a locked part.
int climb(int el) {
    if (el_edit != noone || keyboard_check(vk_control)) return el;
    for (;;) {
        const ModelElement* e = element_get(el);
        const ModelElement* parent = e ? element_get(e->parent) : nullptr;
        if (!parent || parent->tree_locked) return el;
        el = parent->id;
    }
}

// A work surface brought to the render size and cleared to the colour at alpha 0, its depth too.
void work_surface_clear(int& surface, int clear) {
    surface = surface_require(surface, int(render_width), int(render_height));
    if (!surface_set_target(surface)) return;
    draw_clear_alpha(clear, 0);
    surface_reset_target();
}

}  // namespace

void view_click(View&, int) {
    const WindowState& w = *app_window();
    if (w.program_mode != program_mode_modeling) return;
    const int surface = surface_create(int(w.content_width), int(w.content_height));
    render_ratio = w.content_width / w.content_height;
    if (surface_set_target(surface)) {
        draw_clear(c_black);
        render_world_start();
        render_world(render_mode_click);
        render_world_done();
        surface_reset_target();
    }
    const int index = surface_getpixel(surface, int(mouse_x - w.content_x), int(mouse_y - w.content_y));
    const int el = render_pick_element(index);
    if (el != noone) {
        action_el_select(climb(el));
        elements_category_show();
    } else if (!keyboard_check(vk_shift) && el_edit_amount > 0) {
        // With nothing selected there is nothing to clear: no step to undo, no change to save.
        action_el_deselect_all();
    }
    surface_free(surface);
}

int view_shape_buffer(bool from_colour_pass) {
    return from_colour_pass ? render_outline_surface[0] : render_surface[0];
}

bool view_shape_outline_shown() {
    return app_settings()->setting_outline_opacity != 0 && app_window()->program_mode == program_mode_modeling;
}

bool view_shape_outline(bool from_colour_pass) {
    if (!view_shape_outline_shown()) return false;
    // One pass writes the shape buffer and, beside it, the normal buffer. The ground comes last
    // and only where it lies nearer than the shapes: the normals as the normals pass draws them
    // (the ground first, shapes winning ties), and no ground in the shape buffer.
    if (!from_colour_pass) {
        work_surface_clear(render_surface[0], c_black);
        work_surface_clear(render_surface[1], c_white);
        if (surface_set_target(render_surface[0])) {
            surface_set_target_ext(1, render_surface[1]);
            // The normals are opaque; the shape buffer blends, for the ground leaves it as it was.
            gpu_set_blend_targets(1u << 0);
            render_world_start();
            render_world(render_mode_shape);
            render_shader_obj = shader_map_record(shader_index_shape);
            shader_use();
            gpu_set_zfunc(cmpfunc_less);
            render_world_ground();
            gpu_set_zfunc(cmpfunc_lessequal);
            render_set_uniform_int("uIsGround", 0);
            shader_clear();
            render_world_done();
            gpu_set_blend_targets(gpu_blend_all_targets);
            surface_reset_target();
        }
    }
    const int normals = from_colour_pass ? render_outline_surface[1] : render_surface[1];

    if (!surface_set_target(render_target)) return true;
    // The image times the outline colour: white leaves a pixel as it is.
    gpu_set_blendmode_ext(bm_zero, bm_src_colour);
    gpu_set_texrepeat(false);
    render_shader_obj = shader_map_record(shader_index_shape_outline);
    const ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
    shader_set(r ? r->shader : shader_index_shape_outline);
    shader_shape_outline_set(view_shape_buffer(from_colour_pass), normals);
    draw_blank(0, 0, render_width, render_height);
    shader_clear();
    gpu_set_texrepeat(true);
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    return true;
}
