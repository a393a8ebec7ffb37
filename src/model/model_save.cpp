#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/file_dialogs.h"
#include "app/log.h"
#include "app/messages.h"
#include "app/snackbars.h"
#include "model/model_files.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "util/strings.h"

namespace {

bool same_path(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// A texture's file name must stay a plain name inside the model folder.
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// What a save may change before it knows whether it succeeded.
struct SaveState {
    std::string model_file, model_folder, save_folder, load_folder;
    bool model_temporary;

    static SaveState now() {
        return {app->model_file, app->model_folder, ::save_folder, ::load_folder, app->model_temporary};
    }
    void restore() const {
        app->model_file = model_file;
        app->model_folder = model_folder;
        app->model_temporary = model_temporary;
        ::save_folder = save_folder;
        ::load_folder = load_folder;
    }
};

}  // namespace

bool model_save_texture_file(Texture& tex) {
    const std::string path = app->model_folder + "/" + tex.filename;
    if (!plain_name(tex.filename)) {
        log("Texture not saved, its name leaves the folder", tex.filename);
        return false;
    }
    // A stand-in for a missing or broken file is no one's work, and the file may be back.
    if (tex.placeholder || !sprite_exists(tex.sprite)) return true;
    const bool own_file = same_path(tex.filepath, path);
    if (own_file && file_exists(path) && file_modified_time(path) != tex.file_time) {
        log("Texture changed on disk, kept", path);
        return true;
    }
    if (!sprite_save(tex.sprite, 0, path)) {
        log("Could not save texture", path);
        return false;
    }
    if (!app->model_create_wait && !app->model_temporary) tex.filepath = path;
    if (same_path(tex.filepath, path)) tex.file_time = file_modified_time(path);
    return true;
}

bool model_save(const std::string& file) {
    App& a = *app;
    const SaveState before = SaveState::now();
    std::string target = file.empty() ? a.model_file : file;

    if (a.model_temporary && !a.model_temporary_backup) {
        const std::string chosen = file_dialog_save_model();
        if (chosen.empty()) return false;
        target = chosen;
        a.model_file = chosen;
        a.model_folder = filename_dir(chosen);
        a.model_temporary = false;
        log("Updated model save location", a.model_file);
    }
    if (target.empty()) {
        log("No model file to save to");
        return false;
    }
    const bool backup = string_contains(filename_ext(target), "backup");

    log("Saving model", target);
    save_folder = a.model_folder;
    load_folder = a.model_folder;
    log("save_folder", save_folder);
    log("load_folder", load_folder);
    debug_timer_start();

    model_save_start(target);
    model_save_children(a.id);
    bool saved = model_save_done();
    // Every image is tried even after one failed: the others are still worth having on disk.
    if (saved)
        with_all<Texture>([&](Texture& tex) { saved = model_save_texture_file(tex) && saved; });
    debug_timer_stop("model_save");

    if (!saved) {
        before.restore();
        log("Model not saved", target);
        // A failed backup is reported by the backup itself, without a box.
        if (!backup) error("errorfilesave");
        return false;
    }
    log("Model saved");
    if (!backup) {
        a.model_changed = false;
        if (!a.model_temporary && !a.model_create_wait) {
            a.recent_add_wait = true;
            snackbar_save_model();
        }
    }
    // The textures list is flagged for rebuilding here once the interface has it.
    return true;
}

void model_save_as() {
    App& a = *app;
    const std::string file = file_dialog_save_model();
    if (file.empty()) return;
    log("Saving current model", file);
    model_save();
    log("Saving model as new file", file);
    const SaveState before = SaveState::now();
    load_folder = a.model_folder;
    a.model_folder = filename_dir(file);
    a.model_file = file;
    save_folder = a.model_folder;
    // Not written there: the model keeps the file it really has.
    if (!model_save()) before.restore();
}
