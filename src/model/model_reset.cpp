#include "model/model_reset.h"

#include "app/app.h"
#include "app/element_editor_update.h"
#include "app/log.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/random.h"

void model_root_startup() {
    el_edit = noone;
    el_edit_amount = 0;
    if (!app) return;
    app->save_id = "root";
    save_id_seed = double(random_get_seed());
    app->extend = false;
    if (ds_list_exists(app->part_list)) ds_list_destroy(app->part_list);
    app->part_list = ds_list_create();
    app->shape_list = noone;
    app->res = noone;
    app->root_scale = 1;
}

void model_reset() {
    log("Resetting model");
    el_edit = noone;
    el_edit_amount = 0;
    res_edit = noone;
    if (!app) return;
    history_clear();
    app->res = noone;
    app->root_scale = 1;
    log("Destroying instances");
    with_all<ModelElement>([](ModelElement& el) { instance_destroy(el.id); });
    with_all<Texture>([](Texture& tex) { instance_destroy(tex.id); });
    if (ds_list_exists(app->part_list)) ds_list_clear(app->part_list);
    else app->part_list = ds_list_create();
    app_update_el_edit();
    for (int i = 0; i < element_value_count; ++i) {
        app->value_default[std::size_t(i)] = element_value_default(i);
        app->value_inherit[std::size_t(i)] = app->value_default[std::size_t(i)];
        app->value[std::size_t(i)] = app->value_default[std::size_t(i)];
    }
    log("Model resetted");
}
