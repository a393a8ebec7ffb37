#include "model/model_files.h"

#include "bridge/file_lib.h"
#include "model/model_hooks.h"
#include "model/model_reset.h"
#include "runtime/files.h"

std::string save_folder;

std::string model_temp_folder() { return game_save_id + "modeltemp"; }
std::string model_temp_file() { return model_temp_folder() + "/temp.ormodel"; }
bool model_file_temporary(const std::string& file) { return same_path(filename_dir(file), model_temp_folder()); }

void model_startup() {
    model_root_startup();
    if (file_exists_lib(model_temp_folder() + "/temp.kvbackup1")) recover_offer_show();
}

namespace {

// A list row passes its file; the menu and the shortcut pass none.
Value run_model_load(const ScriptArgs& args) {
    model_load(args.count > 0 && args[0].is_text() ? args[0].str() : std::string());
    return {};
}
Value run_model_save(const ScriptArgs&) { return model_save(); }

}  // namespace

constinit const ScriptRef script_model_create{"model_create", &script_of<model_create>},
    script_model_create_template{"model_create_template", &script_of<model_create_template>},
    script_model_load{"model_load", &run_model_load}, script_model_recover{"model_recover", &script_of<model_recover>},
    script_model_save{"model_save", &run_model_save}, script_model_save_as{"model_save_as", &script_of<model_save_as>};
