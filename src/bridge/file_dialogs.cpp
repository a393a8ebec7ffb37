/*
 * Wraps the runtime's open and save dialogs, adding translated captions, file filters and starting
 * folders for each kind of file. The specific functions all go through the two general ones, and
 * the chosen path is returned unchanged.
 */
#include "bridge/file_dialogs.h"

#include "bridge/messages.h"
#include "bridge/texts.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "bridge/filename_valid.h"

std::string file_dialog_open(const std::string& filter, const std::string& name, const std::string& folder,
                             const std::string& title) {
    return get_open_filename_ext(filter, name, folder, title);
}

std::string file_dialog_save(const std::string& filter, const std::string& name, const std::string& folder,
                             const std::string& title) {
    // The callback puts the replace question to the user, and its answer is handed back to the
    // dialog.
    return get_save_filename_ext(filter, name, folder, title,
                                 [](const std::string&) { return question(text_get("questionreplace")); });
}

std::string file_dialog_open_model() {
    // A filter is a chain of label and pattern pairs split by "|". The star after kvbackup also
    // matches names with a suffix, such as .kvbackup1.
    return file_dialog_open(text_get("filedialogopenmodel") + " (*.ormodel)|*.ormodel|" +
                                text_get("filedialogopenmodelbackup") + " (*.kvbackup*)|*.kvbackup*|",
                            "", working_directory + "Models/", text_get("filedialogopenmodelcaption"));
}

std::string file_dialog_open_model_template() {
    // Templates come first in the filter, but ordinary models and backups can be picked as well.
    return file_dialog_open(text_get("filedialogopenmodeltemplate") + " (*.kvtemplate)|*.kvtemplate|" +
                                text_get("filedialogopenmodel") + " (*.ormodel)|*.ormodel|" +
                                text_get("filedialogopenmodelbackup") + " (*.kvbackup*)|*.kvbackup*|",
                            "", working_directory + "Data/" + "Templates/", text_get("filedialogopenmodelcaption"));
}

std::string file_dialog_open_image() {
    // The pattern accepts .jpeg too, though the label names just png and jpg.
    return file_dialog_open(text_get("filedialogopenimage") + " (*.png; *.jpg)|*.png;*.jpg;*.jpeg;", "", "",
                            text_get("filedialogopenimagecaption"));
}

std::string file_dialog_save_model() {
    return file_dialog_save(text_get("filedialogsavemodel") + " (*.ormodel)|*.ormodel|", "",
                            working_directory + "Models/", text_get("filedialogsavemodelcaption"));
}

std::string file_dialog_save_image(const std::string& name) {
    // The suggested name goes through filename_get_valid because it comes from the caller and need
    // not be a usable file name.
    return file_dialog_save(text_get("filedialogsaveimage") + " (*.png)|*.png", filename_get_valid(name), "",
                            text_get("filedialogsaveimagecaption"));
}
