#include "model/model_reset.h"

#include "bridge/log.h"
#include "bridge/notices.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_root.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/heap_pages.h"
#include "runtime/hook.h"
#include "runtime/records.h"
#include "runtime/random.h"
#include "settings/model_state.h"

void model_root_startup() {
    el_deselect_all();
    res_edit = noone;
    axis_edit = noone;
    if (!app_root()) return;
    ModelState& model = *app_model();
    ModelRoot& root = *app_root();
    root.save_id = "root";
    save_id_seed = double(random_get_seed());
    root.extend = false;
    if (ds_list_exists(root.part_list)) ds_list_destroy(root.part_list);
    root.part_list = ds_list_create();
    root.shape_list = noone;
    root.res = noone;
    model.model_file.clear();
    model.model_read_in_part.clear();
    model.model_folder.clear();
    model.model_name.clear();
    model.model_create_wait = false;
    root.player_skin = true;
    root.root_scale = 1;
    model.model_temporary = false;
    model.model_changed = false;
    model.warning_empty_part_names = false;
    model.warning_same_part_names = false;
    if (ds_list_exists(model.update_vbuffer_list)) ds_list_destroy(model.update_vbuffer_list);
    model.update_vbuffer_list = ds_list_create();
}

void (*model_reset_popups_hook)() = nullptr;
void (*model_textures_changed_hook)(bool) = nullptr;

void model_reset() {
    log("Resetting model");
    // Before the elements go, so that their destruction finds nothing selected to count off.
    el_deselect_all();
    res_edit = noone;
    if (!app_root()) return;
    ModelState& model = *app_model();
    ModelRoot& root = *app_root();
    model_reset_backup();
    model_backup_close();
    model_history_clear();
    // The popups, the textures list and its preview lie above the model.
    hook_call(model_reset_popups_hook, "model_reset_popups_hook");
    hook_call(model_textures_changed_hook, "model_textures_changed_hook", true);
    model.model_file.clear();
    model.model_folder.clear();
    model.model_name.clear();
    model.model_changed = false;
    model.model_temporary = false;
    model.model_temporary_backup = false;
    root.res = noone;
    root.player_skin = false;
    root.root_scale = 1;
    model_camera_reset();
    log("Destroying instances");
    // Every part goes: emptied at once rather than searched by each part's Destroy handler.
    ds_list_clear(render_list);
    with_all<ModelElement>([](ModelElement& el) { instance_destroy(el.id); });
    with_all<Texture>([](Texture& tex) { instance_destroy(tex.id); });
    if (ds_list_exists(root.part_list)) ds_list_clear(root.part_list);
    else root.part_list = ds_list_create();
    el_edit_refresh();
    for (int i = 0; i < element_value_count; ++i) {
        root.value_default[std::size_t(i)] = element_value_default(i);
        root.value_inherit[std::size_t(i)] = root.value_default[std::size_t(i)];
        root.value[std::size_t(i)] = root.value_default[std::size_t(i)];
    }
    recover_offer_close();
    // A backup that failed for the model gone says nothing of the next one.
    notice_write_forget(backup_failed_notice);
    // The drawing's copies of the shapes go too, and the room the model took goes back to the
    // system now: a smaller model after it must not keep it, and the next model's read then
    // costs what it costs in a fresh program.
    model_drawing_clear();
    records_give_back();
    heap_give_back();
    log("Model resetted");
}
