#include <filesystem>
#include <string>

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_reset.h"
#include "model/model_root.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "settings/model_state.h"
#include "settings/recent_state.h"
#include "util/strings.h"

namespace {

// The folders of a texture name inside the model folder, made one level at a time as needed.
bool make_texture_folders(const std::string& model_folder, const std::string& inside) {
    for (std::size_t slash = inside.find('/'); slash != std::string::npos; slash = inside.find('/', slash + 1)) {
        const std::string folder = model_folder + "/" + inside.substr(0, slash);
        if (!directory_exists_lib(folder) && directory_create_lib(folder) <= 0.5) return false;
    }
    return true;
}

// What a save may change before it knows whether it succeeded.
struct SaveState {
    std::string model_file, model_folder, save_folder, load_folder;
    bool model_temporary;

    static SaveState now() {
        const ModelState& m = *app_model();
        return {m.model_file, m.model_folder, ::save_folder, ::load_folder, m.model_temporary};
    }
    void restore() const {
        ModelState& m = *app_model();
        m.model_file = model_file;
        m.model_folder = model_folder;
        m.model_temporary = model_temporary;
        ::save_folder = save_folder;
        ::load_folder = load_folder;
    }
};

}  // namespace

bool same_path(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

TextureFile texture_file_of(const Texture& tex) {
    TextureFile f;
    f.filename = tex.filename;
    f.filepath = tex.filepath;
    f.model_folder = app_model()->model_folder;
    f.inside = texture_name_path(tex.filename);
    f.path = f.model_folder + "/" + f.inside;
    f.file_time = tex.file_time;
    f.image = tex.placeholder ? nullptr : sprite_get_image(tex.sprite);
    return f;
}

TextureWrite texture_file_write(TextureFile& f) {
    if (f.inside.empty()) return TextureWrite::refused;
    // A stand-in for a missing or broken file is no one's work, and the file may be back.
    if (!f.image) return TextureWrite::skipped;
    if (same_path(f.filepath, f.path) && file_exists(f.path) && file_modified_time(f.path) != f.file_time)
        return TextureWrite::kept;
    if (!make_texture_folders(f.model_folder, f.inside) || !image_save_png(*f.image, f.path))
        return TextureWrite::failed;
    f.written_time = file_modified_time(f.path);
    return TextureWrite::written;
}

bool texture_file_done(Texture& tex, const TextureFile& f, TextureWrite result) {
    switch (result) {
        case TextureWrite::refused: log("Texture not saved, its name leaves the folder", f.filename); return false;
        case TextureWrite::failed: log("Could not save texture", f.path); return false;
        case TextureWrite::kept: log("Texture changed on disk, kept", f.path); return true;
        case TextureWrite::skipped: return true;
        case TextureWrite::written: break;
    }
    if (!app_model()->model_create_wait && !app_model()->model_temporary) tex.filepath = f.path;
    if (same_path(tex.filepath, f.path)) tex.file_time = f.written_time;
    return true;
}

bool model_save_texture_file(Texture& tex) {
    TextureFile f = texture_file_of(tex);
    return texture_file_done(tex, f, texture_file_write(f));
}

bool model_save(const std::string& file) {
    ModelState& model = *app_model();
    RecentState& recent = *app_recent();
    ModelRoot& root = *app_root();
    // A backup still being written could be writing the same images.
    model_backup_wait();
    const SaveState before = SaveState::now();
    std::string target = file.empty() ? model.model_file : file;

    if (model.model_temporary && !model.model_temporary_backup) {
        const std::string chosen = file_dialog_save_model();
        if (chosen.empty()) return false;
        target = chosen;
        model.model_file = chosen;
        model.model_folder = filename_dir(chosen);
        model.model_temporary = false;
        log("Updated model save location", model.model_file);
    }
    if (target.empty()) {
        log("No model file to save to");
        return false;
    }
    const bool backup = string_contains(filename_ext(target), "backup");

    log("Saving model", target);
    save_folder = model.model_folder;
    load_folder = model.model_folder;
    log("save_folder", save_folder);
    log("load_folder", load_folder);
    debug_timer_start();

    model_save_start(target);
    model_save_children(root.id);
    bool saved = model_save_done();
    // Every image is tried even after one failed: the others are still worth having on disk.
    if (saved)
        with_all<Texture>([&](Texture& tex) { saved = model_save_texture_file(tex) && saved; });
    debug_timer_stop("model_save");
    // A written image gives its texture a file: the list stops marking it as missing.
    if (model_textures_changed_hook) model_textures_changed_hook(false);

    if (!saved) {
        before.restore();
        log("Model not saved", target);
        // A failed backup is reported by the backup itself, without a box.
        if (!backup) error("errorfilesave");
        return false;
    }
    log("Model saved");
    if (!backup) {
        model.model_changed = false;
        if (!model.model_temporary && !model.model_create_wait) {
            recent.recent_add_wait = !model_file_temporary(model.model_file);
            model_saved_notify();
        }
    }
    return true;
}

void model_save_as() {
    ModelState& a = *app_model();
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
