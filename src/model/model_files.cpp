/*
 * Places the unsaved model's folder and file, offers recovery at start-up, clears leftovers of
 * writes and exposes the model commands to scripts. Deletion goes by file name: a wide pattern
 * lists candidates, then stricter checks pick from them. Start-up looks for the temporary model's
 * first backup, so removing those backups also ends the offer to recover.
 */
#include "model/model_files.h"

#include <sys/stat.h>

#include <cctype>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "model/model_hooks.h"
#include "model/model_reset.h"
#include "runtime/files.h"
#include "runtime/text.h"

std::string save_folder;

std::string model_temp_folder() { return game_save_id + window_name("modeltemp"); }
std::string model_temp_file() { return model_temp_folder() + "/temp.ormodel"; }
// Only the folder directly holding the file is compared, so a file in a subfolder does not count.
bool model_file_temporary(const std::string& file) { return same_path(filename_dir(file), model_temp_folder()); }

void model_startup() {
    model_root_startup();
    if (file_exists_lib(model_temp_folder() + "/temp.kvbackup1")) recover_offer_show();
}

namespace {

bool all_digits(const std::string& text, std::size_t from) {
    // No characters left counts as no number, so a bare ".tmp" or ".kvbackup" ending is refused.
    if (from >= text.size()) return false;
    for (std::size_t i = from; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "<name>.tmp<digits>" as earlier versions wrote beside a model, backup or image.
bool old_temporary(const std::string& name) {
    const std::size_t at = name.rfind(".tmp");
    // ".tmp" takes four characters, so the limit of 13 allows one to nine digits:
    // "temp.kvbackup2.tmp417" has 7 from the dot and passes.
    if (at == std::string::npos || at > name.size() - 5 || name.size() - at > 13 || !all_digits(name, at + 4))
        return false;
    const std::string ext = string_lower(filename_ext(name.substr(0, at)));
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".ormodel" || ext == ".kvbackupnew") return true;
    // ".kvbackup" is nine characters long, so for ".kvbackup2" the check starts at "2".
    return ext.rfind(".kvbackup", 0) == 0 && all_digits(ext, 9);
}

bool regular_file(const std::string& path) {
    struct stat st;
    // lstat does not follow symbolic links, so a link is left alone even when its target is a
    // regular file.
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void model_folder_tidy(const std::string& folder) {
    // With an empty folder, the paths built below would start at the file system root.
    if (folder.empty() || !directory_exists(folder)) return;
    const int removed = file_leftovers_remove(folder);
    int old = 0;
    for (const std::string& name : directory_list(folder, "*.tmp*"))
        if (old_temporary(name) && regular_file(folder + "/" + name) && file_delete(folder + "/" + name)) ++old;
    for (const std::string& name : directory_list(folder, "*.kvbackupnew"))
        if (regular_file(folder + "/" + name) && file_delete(folder + "/" + name)) ++old;
    if (removed + old > 0) log("Removed unfinished files", folder + " (" + std::to_string(removed + old) + ")");
}

void model_temp_backups_remove() {
    const std::string folder = model_temp_folder();
    // The digits start at 13, the length of "temp.kvbackup".
    for (const std::string& name : directory_list(folder, "temp.kvbackup*"))
        if (all_digits(name, 13) || name == "temp.kvbackupnew") file_delete(folder + "/" + name);
}

namespace {

// A list row passes its file; the menu and the shortcut pass none.
Value run_model_load(const ScriptArgs& args) {
    // The empty string makes model_load ask for a file.
    model_load(args.count > 0 && args[0].is_text() ? args[0].str() : std::string());
    return {};
}
Value run_model_save(const ScriptArgs&) { return model_save(); }

}  // namespace

// constinit guarantees initialization before any code runs, so static initializers elsewhere can
// use these entries.
constinit const ScriptRef script_model_create{"model_create", &script_of<model_create>},
    script_model_create_template{"model_create_template", &script_of<model_create_template>},
    script_model_load{"model_load", &run_model_load}, script_model_recover{"model_recover", &script_of<model_recover>},
    script_model_save{"model_save", &run_model_save}, script_model_save_as{"model_save_as", &script_of<model_save_as>};
