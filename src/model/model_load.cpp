#include <algorithm>
#include <string>
#include <vector>

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_memory.h"
#include "model/model_reader.h"
#include "model/model_reset.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/heap_pages.h"
#include "runtime/system_info.h"
#include "settings/model_state.h"
#include "settings/recent_state.h"
#include "util/data_checks.h"
#include "util/filenames.h"

bool records_fit(std::int64_t needed) {
    if (instance_ids_left() >= needed) return true;
    log("Out of records", std::to_string(needed) + " needed, " + std::to_string(instance_ids_left()) + " left");
    error("erroroutofrecords");
    return false;
}

bool memory_fits(const ModelNeeds& needs, const std::string& folder, bool replacing,
                 std::vector<std::string>& too_large) {
    const std::int64_t available = memory_available();
    // The machine not saying leaves nothing to go by: only the images too large are looked for.
    if (available < 0) {
        too_large = model_memory_needed(needs, folder, !replacing, -1).too_large;
        return true;
    }
    // Where little is free, the margin takes its share of it, so a small model still opens; the
    // open model's memory is taken again by the new one.
    const std::int64_t room =
        available - std::min(memory_margin, available / 4) + (replacing ? model_memory_held() : 0);
    const MemoryEstimate needed = model_memory_needed(needs, folder, !replacing, room);
    too_large = needed.too_large;
    if (needed.bytes <= room) return true;
    log("Model too large", memory_text(needed.bytes) + " needed, " + memory_text(available) + " available");
    error_args(replacing ? "errormodeltoolarge" : "errorimporttoolarge", {memory_text(needed.bytes), memory_text(room)});
    return false;
}

void images_too_large_tell(const std::vector<std::string>& names) {
    if (names.empty()) return;
    log("Images too large to draw", std::to_string(names.size()));
    // A few names say what to look at; a file could name thousands.
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > 3) text += ", ...";
    error_args("errorimagetoolarge", {text, double(texture_side_max())});
}

bool model_file_readable(const ModelFileRead& read, const std::string& file) {
    // Without its list of parts the file holds no model, and opening it would empty the one open.
    if (read.valid()) return true;
    log("Could not parse JSON file", file);
    error("errorfileunreadable");
    return false;
}

bool model_open(const std::string& file) {
    if (!file_exists_lib(file)) return false;
    ModelState& model = *app_model();
    RecentState& recent = *app_recent();
    ModelRoot& root = *app_root();
    WindowState& window = *app_window();
    log("Opening model", file);
    // The records read are built in fresh memory.
    const HeapHugePages build;
    ModelFileRead read(file);
    if (!model_file_readable(read, file)) return false;
    // Found out before the open model goes: a model read in part must never replace it.
    std::vector<std::string> too_large;
    if (!records_fit(read.needs().records) || !memory_fits(read.needs(), filename_dir(file), true, too_large))
        return false;

    model_reset();
    model.model_file = filename_new_ext(file, ".ormodel");
    model.model_folder = filename_dir(file);
    save_folder = model.model_folder;
    load_folder = filename_dir(file);
    log("save_folder", save_folder);
    log("load_folder", load_folder);
    read.read_into(root.id);
    // One walk from the root computes every part as a walk from each part would.
    el_update_part(root.id);
    res_edit = root.res;
    window.window_state = "";
    // A backup of the temporary model opened as it is stays out of the list, as the model does.
    recent.recent_add_wait = !model_file_temporary(model.model_file);
    name_warning_refresh();
    // What could not be read would be lost at the next save: the user must know before.
    if (!root.model_load_error.empty()) {
        error("errorfilepartlyread", root.model_load_error);
        model.model_read_in_part = model.model_file;
    }
    images_too_large_tell(too_large);
    model_folder_tidy(model.model_folder);
    return true;
}

bool model_load(const std::string& given) {
    ModelState& a = *app_model();
    bool save_first = false;
    if (a.model_changed &&
        !model_ask_unsaved(a.model_temporary ? text_get("questionconfirmsaveopen", model_question_name())
                                             : text_get("questionconfirmopen", model_question_name()),
                           "Open", save_first))
        return false;
    const std::string file = given.empty() ? file_dialog_open_model() : given;
    if (file.empty() || !file_exists_lib(file)) return false;
    if (save_first && !model_save()) return false;
    return model_open(file);
}
