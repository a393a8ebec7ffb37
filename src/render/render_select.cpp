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

namespace {

constexpr double border_size = 2;

}  // namespace

int render_select(int surface) {
    const int mask = surface_require(surface, int(render_width), int(render_height));
    if (surface_set_target(mask)) {
        draw_clear_alpha(c_black, 0);
        // The depth test only orders the selected shapes among themselves.
        render_world_start();
        render_world(render_mode_select);
        render_world_done();
        surface_reset_target();
    }
    if (!surface_exists(render_target) || !surface_set_target(render_target)) return mask;
    gpu_set_texrepeat(false);
    render_shader_obj = shader_map_record(shader_index_border);
    const ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
    shader_set(r ? r->shader : shader_index_border);
    shader_border_set(c_white, border_size);
    draw_surface_exists(mask, 0, 0);
    shader_clear();
    gpu_set_texrepeat(true);
    surface_reset_target();
    return mask;
}
