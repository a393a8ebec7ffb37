#include "render/render_select.h"

#include "render/render.h"
#include "render/render_targets.h"
#include "render/shader_registry.h"
#include "render/shader_setters.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/shader_programs.h"
#include "runtime/surfaces.h"

bool render_select_separable = true;

namespace {

// One pass of the border program over the image, into the current target.
void border_pass(int image, double direction_x, double direction_y) {
    render_shader_obj = shader_map_record(shader_index_border);
    const ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
    shader_set(r ? r->shader : shader_index_border);
    shader_border_set(render_select_border_colour, render_select_border_size);
    render_set_uniform_vec2("uDirection", direction_x, direction_y);
    draw_surface_exists(image, 0, 0);
    shader_clear();
}

}  // namespace

int render_select_mask(int surface) {
    const int mask = surface_require(surface, int(render_width), int(render_height));
    if (surface_set_target(mask)) {
        draw_clear_alpha(c_black, 0);
        // The depth test only orders the selected shapes among themselves.
        render_world_start();
        render_world(render_mode_select);
        render_world_done();
        surface_reset_target();
    }
    return mask;
}

int render_select(int surface, int coverage) {
    // A selection that takes every shape drawn has their coverage for its mask.
    const bool covered = surface_exists(coverage) && surface_get_width(coverage) == int(render_width) &&
                         surface_get_height(coverage) == int(render_height) && render_world_select_takes_all();
    const int mask = covered ? coverage : render_select_mask(surface);
    const int kept = covered ? surface : mask;
    if (!surface_exists(render_target)) return kept;
    gpu_set_texrepeat(false);
    int image = mask;
    if (render_select_separable) {
        // The rows' distances go to a work target the frame's earlier passes are done with.
        render_surface[2] = surface_require(render_surface[2], int(render_width), int(render_height));
        if (surface_set_target(render_surface[2])) {
            border_pass(mask, 1, 0);
            surface_reset_target();
            image = render_surface[2];
        }
    }
    if (surface_set_target(render_target)) {
        border_pass(image, 0, image == mask ? 0 : 1);
        surface_reset_target();
    }
    gpu_set_texrepeat(true);
    return kept;
}
