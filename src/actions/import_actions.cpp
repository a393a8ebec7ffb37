#include "actions/import_actions.h"

#include <string>
#include <vector>

#include "actions/action_hooks.h"
#include "bridge/file_dialogs.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/model_edits.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_reader.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "settings/model_state.h"
#include "util/data_checks.h"

namespace {

constinit const ScriptRef import_scripts[] = {{"action_model_import", &script_of<action_model_import>}};

}  // namespace

std::span<const ScriptRef> import_action_scripts() { return import_scripts; }

void action_model_import() {
    const std::string file = file_dialog_open_model();
    if (!file.empty()) model_import(file);
}

bool model_import(const std::string& file) {
    if (!records_fit(1)) return false;
    ModelElement* made = instance_new<ModelElement>();
    if (!made) return false;
    const int id = made->id;
    log("Importing model", file);
    ModelFileRead read(file);
    // Found out before anything is read: a model imported in part for want of records, or one
    // that takes more memory than is free.
    std::vector<std::string> too_large;
    if (!model_file_readable(read, file) || !records_fit(read.needs().records) ||
        !memory_fits(read.needs(), filename_dir(file), false, too_large)) {
        instance_destroy(id);
        return false;
    }
    // The undone steps end here, as after any change: redone on top of the import, a step would
    // make its elements again under the save ids the imported ones, drawn from the same seed, hold.
    history_pop();
    load_folder = filename_dir(file);
    // A part the reader refuses ends the reading; the parts read before it are kept.
    read.read_into(id);

    ModelRoot& root = *app_root();
    ModelElement& part = *element_get(id);
    part.element_type = element_type_part;
    part.name = part.model_name;
    ds_list_add(root.part_list, id);
    part.parent = root.id;
    part.value[SCA_X] = part.value[SCA_Y] = part.value[SCA_Z] = part.root_scale;
    if (!ds_list_exists(part.shape_list)) part.shape_list = ds_list_create();
    if (part.texture_name) part.value[TEXTURE] = part.res;

    el_update_part(root.id);
    actions_textures_list_update();
    name_warning_refresh();
    // Not undoable: closing now must ask before the imported parts are lost.
    model_mark_changed();
    // The parts after a refused one are missing: the user must know before relying on it.
    if (!root.model_load_error.empty()) error("errorimportpartlyread", root.model_load_error);
    images_too_large_tell(too_large);
    return true;
}
