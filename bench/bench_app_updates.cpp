#include <benchmark/benchmark.h>

#include <vector>

#include "support/bench_support.h"

#include "app/app.h"
#include "app/app_updates.h"
#include "bridge/texts.h"
#include "interface/panel_startup.h"
#include "interface/tabs/tab_catalogue.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "ui/lists/list.h"

namespace {

// The model root with the panels and tabs, so that every selection shows and fills the element
// editor as in the program.
void interface_setup() {
    bench_model_root();
    if (app->element_editor != noone) return;
    app->setting_assets_location = "right";
    app->setting_element_editor_location = "right_secondary";
    app->setting_preview_location = "right";
    app_startup_interface_panels();
    app_startup_interface_tabs();
}

}  // namespace

// 50 parts of 99 blocks each, selected one element at a time (parts first, each refreshing the
// editor): the refresh reads counts, so the whole selection stays linear. Goal: under 10 ms.
static void BM_SelectFiveThousandOneByOne(benchmark::State& state) {
    interface_setup();
    model_reset();
    std::vector<int> elements;
    for (int p = 0; p < 50; ++p) {
        const int part = new_element(el_type_part);
        elements.push_back(part);
        for (int s = 0; s < 99; ++s) {
            const int shape = new_element(el_type_block);
            el_set_parent(*element_get(shape), part);
            elements.push_back(shape);
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        el_deselect_all();
        state.ResumeTiming();
        for (int id : elements) el_select(*element_get(id));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(elements.size()));
    model_reset();
}
BENCHMARK(BM_SelectFiveThousandOneByOne)->Unit(benchmark::kMillisecond);

// The texture list made again for 100 textures. Goal: under 1 ms.
static void BM_TextureListRebuild(benchmark::State& state) {
    interface_setup();
    model_reset();
    if (app->textures_list == noone) app->textures_list = new_list();
    if (language_english_map < 0) language_english_map = ds_map_create();
    ds_map_replace(language_english_map, "assetstexturesize", "%1 x %2 pixels");
    for (int i = 0; i < 100; ++i) {
        Texture& t = *instance_new<Texture>();
        t.filename = "texture" + std::to_string(i) + ".png";
        t.filepath = "/models/" + t.filename;
        t.size = point2D(64, 64);
        if (i == 0) app->res = t.id;
    }
    List& list = *rec<List>(app->textures_list);
    for (auto _ : state) {
        list.update = true;
        app_update_lists();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    model_reset();
}
BENCHMARK(BM_TextureListRebuild)->Unit(benchmark::kMicrosecond);
