#include <string>

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/filename_valid.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/default_texture.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/model_root.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "settings/model_state.h"
#include "settings/recent_state.h"

namespace {

// Asks about unsaved changes; false when the model must stay.
bool ask_save_first(const char* key_temporary, const char* key_saved, const char* doing, bool& save_first) {
    const ModelState& a = *app_model();
    save_first = false;
    if (!a.model_changed) return true;
    return model_ask_unsaved(text_get(a.model_temporary ? key_temporary : key_saved, model_question_name()), doing,
                             save_first);
}

// The model becomes the new temporary model, waiting for its first save in the next Step.
void make_temporary() {
    ModelState& model = *app_model();
    WindowState& window = *app_window();
    model.model_file = model_temp_file();
    model.model_folder = model_temp_folder();
    window.window_state = "";
    directory_delete_lib(model_temp_folder() + "/");
    model.model_create_wait = true;
}

}  // namespace

bool model_ask_unsaved(const std::string& text, const char* doing, bool& save_first) {
    switch (question_answer(text)) {
        case QuestionAnswer::yes: save_first = true; return true;
        case QuestionAnswer::no: save_first = false; return true;
        case QuestionAnswer::dismissed: return false;
        case QuestionAnswer::unshown: break;
    }
    log("Unsaved changes kept", std::string(doing) + " not done: no box could ask about them");
    return false;
}

std::string model_question_name() {
    const ModelState& a = *app_model();
    if (!a.model_name.empty()) return a.model_name;
    if (!a.model_temporary && !a.model_file.empty()) return filename_name(a.model_file);
    return text_get("startupnewmodel");
}

void model_create() {
    ModelState& model = *app_model();
    ModelRoot& root = *app_root();
    bool save_first = false;
    if (!ask_save_first("questionconfirmsavenew", "questionconfirmnew", "New model", save_first)) return;
    if (save_first && !model_save_before_leaving()) return;
    // The default texture is the one record a new model needs.
    if (!records_fit(1)) return;
    model.model_changed = false;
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
    root.res = res_edit;
}

void model_create_template() {
    ModelState& model = *app_model();
    RecentState& recent = *app_recent();
    bool save_first = false;
    if (!ask_save_first("questionconfirmsaveopen", "questionconfirmopen", "New model from template", save_first))
        return;
    const std::string file = file_dialog_open_model_template();
    if (file.empty()) return;
    if (save_first && !model_save_before_leaving()) return;
    log("Creating model from template", file);
    // An unreadable template leaves the open model as it was, in its own folder.
    if (!model_open(file)) return;
    log("Using temporary save directory", model_temp_folder());
    make_temporary();
    load_folder = model.model_folder;
    recent.recent_add_wait = false;
}
