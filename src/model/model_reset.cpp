#include "model/model_reset.h"

#include "app/app.h"
#include "app/element_editor_update.h"
#include "app/log.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/random.h"
#include "ui/snackbar.h"
#include "view/camera.h"

void model_root_startup() {
    el_edit = noone;
    el_edit_amount = 0;
    res_edit = noone;
    axis_edit = noone;
    if (!app) return;
    App& a = *app;
    a.save_id = "root";
    save_id_seed = double(random_get_seed());
    a.extend = false;
    if (ds_list_exists(a.part_list)) ds_list_destroy(a.part_list);
    a.part_list = ds_list_create();
    a.shape_list = noone;
    a.res = noone;
    a.model_file.clear();
    a.model_folder.clear();
    a.model_name.clear();
    a.model_create_wait = false;
    a.player_skin = true;
    a.root_scale = 1;
    a.model_temporary = false;
    a.model_changed = false;
    a.warning_empty_part_names = false;
    a.warning_same_part_names = false;
    if (ds_list_exists(a.update_vbuffer_list)) ds_list_destroy(a.update_vbuffer_list);
    a.update_vbuffer_list = ds_list_create();
}

void model_reset() {
    log("Resetting model");
    el_edit = noone;
    el_edit_amount = 0;
    res_edit = noone;
    if (!app) return;
    App& a = *app;
    model_reset_backup();
    history_clear();
    // The textures list, its preview, the model name box and the popups arrive with the
    // interface; until then there is nothing of them to put back. (A popup closing animation
    // started here without popups would never end and would keep every control from the mouse.)
    a.model_file.clear();
    a.model_folder.clear();
    a.model_name.clear();
    a.model_changed = false;
    a.model_temporary = false;
    a.model_temporary_backup = false;
    a.res = noone;
    a.player_skin = false;
    a.root_scale = 1;
    camera_reset();
    log("Destroying instances");
    with_all<ModelElement>([](ModelElement& el) { instance_destroy(el.id); });
    with_all<Texture>([](Texture& tex) { instance_destroy(tex.id); });
    if (ds_list_exists(a.part_list)) ds_list_clear(a.part_list);
    else a.part_list = ds_list_create();
    app_update_el_edit();
    for (int i = 0; i < element_value_count; ++i) {
        a.value_default[std::size_t(i)] = element_value_default(i);
        a.value_inherit[std::size_t(i)] = a.value_default[std::size_t(i)];
        a.value[std::size_t(i)] = a.value_default[std::size_t(i)];
    }
    for (int id : instance_ids(obj_snackbar)) {
        const Snackbar* s = rec<Snackbar>(id);
        if (s && s->snackbar_action1_name == "startuprecovermodel") {
            snackbar_close(id);
            break;
        }
    }
    log("Model resetted");
}
