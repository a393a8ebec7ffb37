#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_reset.h"
#include "model/model_root.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/hook.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "settings/model_state.h"
#include "settings/recent_models.h"
#include "settings/recent_state.h"
#include "util/json_reader.h"
#include "util/strings.h"

namespace {

enum class Place { inside, outside, failed };

// Where the image of a texture is written: its folders are made one level at a time and each
// must really lie inside the model's real folder, so that a linked sub-folder or a linked image
// never leads a write out of it.
Place texture_target(const TextureFile& f, std::string& target) {
    const std::string real_folder = path_real(f.model_folder);
    if (real_folder.empty()) return Place::failed;
    std::string folder = real_folder;
    std::size_t start = 0;
    for (std::size_t slash = f.inside.find('/'); slash != std::string::npos; slash = f.inside.find('/', start)) {
        const std::string next = folder + "/" + f.inside.substr(start, slash - start);
        if (!directory_exists_lib(next) && directory_create_lib(next) <= 0.5) return Place::failed;
        folder = path_real(next);
        if (!path_inside(real_folder, folder)) return Place::outside;
        start = slash + 1;
    }
    target = file_write_target(folder + "/" + f.inside.substr(start));
    const std::string target_folder = path_real(filename_dir(target));
    if (!path_inside(real_folder, target_folder + "/" + filename_name(target))) return Place::outside;
    return Place::inside;
}

// Whether the file holds exactly these bytes; its size tells most others apart unread.
bool file_holds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const FileStamp stamp = file_stamp(path);
    if (!stamp.valid() || stamp.size != std::int64_t(bytes.size())) return false;
    std::vector<std::uint8_t> held;
    return file_read_all(path, held) && held == bytes;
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

// The file the user picks in the save dialog; "" when cancelled. The temporary folder is emptied
// whenever a new model takes it, so a file picked there (or in a folder within it) is refused
// with a word to the user rather than lost later.
std::string model_file_chosen() {
    const std::string chosen = file_dialog_save_model();
    if (chosen.empty()) return "";
    const std::string temp = path_real(model_temp_folder()), folder = path_real(filename_dir(chosen));
    if (!temp.empty() && (folder == temp || path_inside(temp, folder))) {
        log("Model not saved in the temporary folder", chosen);
        error("errorfilesavetemporary");
        return "";
    }
    return chosen;
}

}  // namespace

bool same_path(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

TextureFile texture_file_of(const Texture& tex, const std::string& model_folder) {
    TextureFile f;
    f.filename = tex.filename;
    f.filepath = tex.filepath;
    f.model_folder = model_folder;
    f.inside = texture_name_path(tex.filename);
    f.path = f.model_folder + "/" + f.inside;
    f.file_time = tex.file_time;
    f.image = tex.placeholder ? nullptr : sprite_get_image(tex.sprite);
    return f;
}

TextureWrite texture_file_stage(TextureFile& f, StagedFile& staged) {
    if (f.inside.empty()) return TextureWrite::refused;
    // A stand-in for a missing or broken file is no one's work, and the file may be back.
    if (!f.image) return TextureWrite::skipped;
    if (same_path(f.filepath, f.path) && file_exists(f.path) && file_modified_time(f.path) != f.file_time)
        return TextureWrite::kept;
    std::string target;
    const Place place = texture_target(f, target);
    if (place == Place::outside) return TextureWrite::refused;
    // The user's own image, marked not to be written: the model saves without it.
    if (file_read_only(target)) return TextureWrite::read_only;
    std::vector<std::uint8_t> bytes;
    if (place == Place::failed || !image_encode_png(*f.image, bytes)) return TextureWrite::failed;
    if (f.guard_others && !same_path(f.filepath, f.path) && file_exists(target) && !file_holds(target, bytes))
        return TextureWrite::others;
    if (!file_stage(target, bytes.data(), bytes.size(), staged)) return TextureWrite::failed;
    return TextureWrite::written;
}

bool texture_file_commit(TextureFile& f, StagedFile& staged) {
    if (!file_stage_commit(staged)) return false;
    f.written_time = file_modified_time(f.path);
    return true;
}

TextureWrite texture_file_write(TextureFile& f) {
    StagedFile staged;
    const TextureWrite result = texture_file_stage(f, staged);
    if (result == TextureWrite::written && !texture_file_commit(f, staged)) return TextureWrite::failed;
    return result;
}

bool texture_file_done(Texture& tex, const TextureFile& f, TextureWrite result) {
    switch (result) {
        // Not written, and no failure of the save: the caller names it to the user.
        case TextureWrite::refused: log("Texture not saved, it leaves the model folder", f.filename); return true;
        case TextureWrite::failed: log("Could not save texture", f.path); return false;
        case TextureWrite::kept: log("Texture changed on disk, kept", f.path); return true;
        case TextureWrite::others: log("Texture not saved, another file of its name kept", f.path); return true;
        case TextureWrite::read_only: log("Texture not saved over a read-only file", f.path); return true;
        case TextureWrite::skipped: return true;
        case TextureWrite::written: break;
    }
    if (!app_model()->model_create_wait && !app_model()->model_temporary) tex.filepath = f.path;
    if (same_path(tex.filepath, f.path)) tex.file_time = f.written_time;
    return true;
}

bool model_save_texture_file(Texture& tex) {
    TextureFile f = texture_file_of(tex, app_model()->model_folder);
    return texture_file_done(tex, f, texture_file_write(f));
}

bool model_save(const std::string& file) {
    ModelState& model = *app_model();
    RecentState& recent = *app_recent();
    // A backup still being written could be writing the same images.
    model_backup_wait();
    const SaveState before = SaveState::now();
    std::string target = file.empty() ? model.model_file : file;

    if (model.model_temporary && !model.model_temporary_backup) {
        const std::string chosen = model_file_chosen();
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
    // The file holds more than the model read from it: replacing it is the user's choice.
    if (!backup && same_path(target, model.model_read_in_part) &&
        !question(text_get("questionsavepartlyread", filename_name(target)))) {
        log("Model not saved over the file read in part", target);
        return false;
    }

    log("Saving model", target);
    save_folder = model.model_folder;
    load_folder = model.model_folder;
    log("save_folder", save_folder);
    log("load_folder", load_folder);
    debug_timer_start();

    // Everything is written beside its target first; only when all of it reached the disk does
    // it move into place, the images first and the model last, so that a failure part-way
    // leaves every old file as it was.
    struct Written {
        int texture = noone;
        TextureFile file;
        TextureWrite result = TextureWrite::skipped;
        StagedFile staged;
    };
    std::vector<Written> images;
    const std::string text = model_save_text();
    const bool users_folder = !model_file_temporary(target);
    with_all<Texture>([&](Texture& tex) {
        Written& w = images.emplace_back();
        w.texture = tex.id;
        w.file = texture_file_of(tex, app_model()->model_folder);
        w.file.guard_others = users_folder;
    });
    // A model nested deeper than a read takes would be saved beyond opening again.
    bool saved = json_text_depth(text) <= json_depth_max;
    if (!saved) log("Model nested too deep to be read again", target);
    for (Written& w : images) {
        if (!saved) break;
        w.result = texture_file_stage(w.file, w.staged);
        // Another's file is replaced only by the user's choice, asked once; a backup never asks.
        Texture* tex = rec<Texture>(w.texture);
        if (w.result == TextureWrite::others && !backup && tex && !same_path(tex->others_kept, w.file.path)) {
            if (question(text_get("questionreplaceimage", w.file.filename))) {
                w.file.guard_others = false;
                w.result = texture_file_stage(w.file, w.staged);
            } else {
                tex->others_kept = w.file.path;
            }
        }
        saved = w.result != TextureWrite::failed;
        if (!saved) break;
    }
    StagedFile model_staged;
    // The user's file is written through its link; a backup or the temporary model's file, named
    // by the program, never is.
    const FileLink link = backup || model_file_temporary(target) ? FileLink::replace : FileLink::follow;
    saved = saved && file_stage(target, text.data(), text.size(), model_staged, link);
    for (Written& w : images) {
        if (w.result != TextureWrite::written) continue;
        if (!saved) {
            w.result = TextureWrite::skipped;  // never moved into place: the old file stays
        } else if (!texture_file_commit(w.file, w.staged)) {
            saved = false;
            w.result = TextureWrite::failed;
        }
    }
    saved = saved && file_stage_commit(model_staged);
    file_stage_discard(model_staged);
    std::string refused;
    for (Written& w : images) {
        file_stage_discard(w.staged);
        if (w.result == TextureWrite::refused) refused += (refused.empty() ? "" : ", ") + w.file.filename;
        if (Texture* tex = rec<Texture>(w.texture)) texture_file_done(*tex, w.file, w.result);
    }
    debug_timer_stop("model_save");
    // A written image gives its texture a file: the list stops marking it as missing.
    hook_call(model_textures_changed_hook, "model_textures_changed_hook", false);

    if (!saved) {
        before.restore();
        log("Model not saved", target);
        // Also under a name of a backup's kind: the timed backups are written elsewhere and tell
        // of their failures themselves, so this one is a save the user asked for.
        error("errorfilesave");
        return false;
    }
    // What earlier writes that never finished left in the folders saved into goes now.
    std::vector<std::string> folders{filename_dir(model_staged.target)};
    for (const Written& w : images)
        if (w.result == TextureWrite::written) folders.push_back(filename_dir(file_write_target(w.file.path)));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) model_folder_tidy(folder);
    if (!backup && before.model_temporary && !model.model_temporary) model_temp_backups_remove();
    if (!backup && !refused.empty()) error("errortexturesoutside", refused);
    log("Model saved");
    if (!backup) {
        model.model_changed = false;
        // A backup that failed in the folder left behind says nothing of the one saved into.
        if (!same_path(before.model_folder, model.model_folder)) notice_write_forget(backup_failed_notice);
        if (same_path(target, model.model_read_in_part)) model.model_read_in_part.clear();
        if (!model.model_temporary && !model.model_create_wait) {
            recent.recent_add_wait = !model_file_temporary(model.model_file);
            model_saved_notify();
        }
    }
    return true;
}

bool model_save_before_leaving() {
    if (!model_save()) return false;
    if (app_recent()->recent_add_wait) recent_add();
    return true;
}

void model_save_as() {
    ModelState& a = *app_model();
    const std::string file = model_file_chosen();
    if (file.empty()) return;
    // Only the new file is written: the user takes Save as to keep the file as it was. The
    // answer is the model's file from now on, so a model never saved is not asked again.
    log("Saving model as new file", file);
    const SaveState before = SaveState::now();
    load_folder = a.model_folder;
    a.model_folder = filename_dir(file);
    a.model_file = file;
    a.model_temporary = false;
    save_folder = a.model_folder;
    // Not written there: the model keeps the file it really has.
    if (!model_save()) {
        before.restore();
        return;
    }
    if (!same_path(before.model_folder, a.model_folder)) notice_write_forget(backup_failed_notice);
    if (before.model_temporary) model_temp_backups_remove();
}
