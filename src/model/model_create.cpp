#include <string>

#include "app/app.h"
#include "app/file_dialogs.h"
#include "app/file_lib.h"
#include "app/log.h"
#include "app/messages.h"
#include "interface/language.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/default_texture.h"
#include "runtime/sprites.h"
#include "util/filenames.h"

namespace {

// Asks about unsaved changes; true when the user wants them saved first.
bool ask_save_first(const char* key_temporary, const char* key_saved) {
    const App& a = *app;
    if (!a.model_changed) return false;
    return question(text_get(a.model_temporary ? key_temporary : key_saved, a.model_name));
}

// The model becomes the new temporary model, waiting for its first save in the next Step.
void make_temporary() {
    App& a = *app;
    a.model_file = model_temp_file();
    a.model_folder = model_temp_folder();
    a.window_state = "";
    directory_delete_lib(model_temp_folder() + "/");
    a.model_create_wait = true;
}

}  // namespace

void model_create() {
    App& a = *app;
    if (ask_save_first("questionconfirmsavenew", "questionconfirmnew") && !model_save()) return;
    a.model_changed = false;
    log("Creating model");
    log("Using temporary save directory", model_temp_folder());
    model_reset();
    make_temporary();

    Texture* tex = instance_new<Texture>();
    if (!tex) return;
    tex->sprite = sprite_duplicate(default_texture());
    tex->size = point2D(16, 16);
    // The name comes from the language file; it must stay a file name inside the model folder.
    tex->filename = filename_get_valid(text_get("assetsdefaulttexture")) + ".png";
    res_edit = tex->id;
    a.res = res_edit;
}

void model_create_template() {
    App& a = *app;
    const bool save_first = ask_save_first("questionconfirmsaveopen", "questionconfirmopen");
    const std::string file = file_dialog_open_model_template();
    if (file.empty()) return;
    if (save_first && !model_save()) return;
    log("Creating model from template", file);
    // An unreadable template leaves the open model as it was, in its own folder.
    if (!model_open(file)) return;
    log("Using temporary save directory", model_temp_folder());
    make_temporary();
    load_folder = a.model_folder;
    a.recent_add_wait = false;
}
