/*
 * Times how long shapes take to rebuild the vertex buffers they hold, first for a single 3D plane,
 * then for a model of mixed shapes. Each benchmark resets the model, hangs a part or parts under
 * the root and shapes under those, and walks the tree with el_update_part before the timed loop.
 * The loop then rebuilds the same shapes on each pass, by a direct call or by flagging them for
 * the app's update.
 */
#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/app_updates.h"
#include "app/record_types.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "model/texture_record.h"
#include "model/vertex_format.h"
#include "render/render.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "runtime/vertex_buffers.h"

namespace {

void ready() {
    if (app) {
        model_reset();
        return;
    }
    bench_model_root();
    model_reset();
}

// A texture of a side x side image; every third pixel of the pattern rows transparent when holed.
int texture(int side, bool holed) {
    Image image;
    image.width = image.height = side;
    image.pixels.assign(std::size_t(side) * std::size_t(side) * 4, 255);
    // Alpha is the fourth byte of a pixel, and the step of 12 bytes clears it in pixels 0, 3, 6
    // and so on. As 16 is not a multiple of 3, the holes shift between rows: columns 0 to 15 in
    // row 0, but 2 to 14 in row 1.
    if (holed)
        for (std::size_t i = 3; i < image.pixels.size(); i += 4 * 3) image.pixels[i] = 0;
    Texture& tex = *instance_new<Texture>();
    tex.sprite = sprite_create_from_image(image);
    return tex.id;
}

// Each pair is an index into the element's values and the number to store; values not listed stay
// as new_element left them.
ModelElement& make(int kind, int parent, std::initializer_list<std::pair<int, double>> values) {
    ModelElement& el = *element_get(new_element(kind));
    el_set_parent(el, parent);
    for (auto [id, v] : values) el.value[std::size_t(id)] = v;
    return el;
}

}  // namespace

// A 64 x 64 opaque 3D plane: its region read from the image and 4 225 grid points, unbent and
// bent at its middle.
static void BM_Plane3DOpaque64(benchmark::State& state) {
    ready();
    const bool bent = state.range(0) != 0;
    ModelElement& p = make(el_type_part, app->id, {});
    // The commas join the four assignments into one statement, so the if governs them all.
    if (bent) p.value[BEND_AXIS_X] = 1, p.value[BEND_PART] = bend_part_upper, p.value[BEND_OFFSET] = 32,
              p.value[BEND_ANGLE_X] = 45;
    ModelElement& s = make(el_type_plane_3d, p.id,
                           {{EXTRUDE, 1}, {TEXTURE, texture(64, false)}, {OFFSET_X, 0}, {OFFSET_Z, 0}, {SIZE_X, 64},
                            {SIZE_Z, 64}});
    el_update_part(app->id);
    for (auto _ : state) shape_update_vbuffer(s.id);
    state.counters["vertices"] = vertex_get_number(s.shape_vbuffer);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Plane3DOpaque64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every shape of a model flagged and rebuilt in one Step: blocks, flat planes and small holed 3D
// planes, in parts of which every other bends. Goal: 10 000 shapes under 100 ms.
static void BM_RebuildMixedShapes(benchmark::State& state) {
    ready();
    const int shapes = int(state.range(0));
    const int tex = texture(16, true);
    std::vector<int> ids;
    // With 10 000 shapes this makes 100 parts of 100, 50 of them bent, each part holding 25 shapes
    // of each of the four kinds.
    for (int i = 0; i < shapes; i += 100) {
        ModelElement& p = make(el_type_part, app->id, {});
        if ((i / 100) % 2)
            p.value[BEND_AXIS_X] = 1, p.value[BEND_PART] = bend_part_upper, p.value[BEND_OFFSET] = 2,
            p.value[BEND_ANGLE_X] = 30;
        for (int j = i; j < i + 100 && j < shapes; ++j) {
            switch (j % 4) {
                case 0: ids.push_back(make(el_type_block, p.id, {}).id); break;
                case 1: ids.push_back(make(el_type_block, p.id, {{SIZE_X, 4}, {SIZE_Y, 4}, {SIZE_Z, 12}}).id); break;
                case 2: ids.push_back(make(el_type_plane, p.id, {}).id); break;
                default:
                    ids.push_back(make(el_type_plane_3d, p.id,
                                       {{EXTRUDE, 1}, {TEXTURE, tex}, {SIZE_X, 4}, {SIZE_Z, 4}, {UV_X, 2}, {UV_Y, 5}})
                                      .id);
            }
        }
    }
    el_update_part(app->id);
    // An update outside the timing, so the loop measures repeated rebuilds and not the first one.
    app_update_shape_vbuffer();
    for (auto _ : state) {
        // Setting the flags is part of the measured time.
        for (int id : ids) element_get(id)->update_vbuffer = true;
        app_update_shape_vbuffer();
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}
BENCHMARK(BM_RebuildMixedShapes)->Arg(10000)->Unit(benchmark::kMillisecond);
