// One frame of the UV editor, 800 x 400, over a model of 1,000 blocks that all use the shown
// image, with shared UVs on, so every block's net is drawn; the view zoomed out until about ten
// image-sized tiles span the editor, so the faint copies are drawn too; one block edited, its
// face names and handles drawn. The GL work is waited for (glFinish on Mesa's software
// renderer); goal: within one 60-fps frame (16 ms). Allocations of a frame are counted: none
// may be made per shape. Run under a display (xvfb-run -a) from the build folder's bench/.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/app.h"
#include "bridge/texts.h"
#include "interface/interface_startup.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "model/element_record.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/data_assets.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/records.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/widgets/interface_images.h"
#include "view/uv_editor.h"

namespace {

constexpr int blocks = 1000, width = 800, height = 400, image_side = 64;

// Fonts, texts, colours and images of the interface, once.
void interface_ready() {
    static bool ready = [] {
        app_startup_fonts();
        app_startup_themes();
        app->setting_theme = theme_light;
        interface_update();
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        language_load(language_folder() + language_english_filename, language_english_map);
        ds_map_copy(language_map, language_english_map);
        interface_images_startup();
        render_data_images_startup();
        return true;
    }();
    (void)ready;
}

// The main texture, which every block inherits; texture areas spread over the image.
int textured_model() {
    bench_blocks_model(blocks, 160);
    Image image;
    image.width = image.height = image_side;
    image.pixels.assign(std::size_t(image_side) * image_side * 4, 200);
    Texture& tex = *instance_new<Texture>();
    tex.sprite = sprite_create_from_image(std::move(image));
    app->res = tex.id;
    int i = 0;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.is_part()) return;
        el.value[UV_X] = (i * 7) % 56;
        el.value[UV_Y] = (i * 13) % 56;
        ++i;
    });
    el_update_part(app->id);
    return tex.sprite;
}

void BM_UvEditorFrame(benchmark::State& state) {
    if (!bench_render_ready(false)) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    interface_ready();
    const int image = textured_model();
    ModelElement* edited = nullptr;
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part()) edited = &el;
    });
    el_select(*edited);
    App& a = *app;
    uv_editor_startup();
    a.program_mode = program_mode_modeling;
    a.setting_shared_texture_uvs = true;
    // Tiles of 80 pixels: ten across the editor.
    a.uv_editor_tex = image;
    a.uv_editor_zoom = a.uv_editor_goal_zoom = 80.0 / image_side;
    const int target = surface_create(width, height);

    long allocations = 0;
    for (auto _ : state) {
        surface_set_target(target);
        draw_clear(c_background);
        gpu_program_set(0);
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_cullmode(cull_counterclockwise);
        const long before = bench_allocations();
        uv_editor_draw(0, 0, width, height);
        allocations = bench_allocations() - before;
        surface_reset_target();
        glFinish();
    }
    state.counters["shapes"] = blocks;
    state.counters["frame_allocations"] = double(allocations);
    surface_free(target);
    model_reset();
}
BENCHMARK(BM_UvEditorFrame)->Unit(benchmark::kMillisecond);

}  // namespace
