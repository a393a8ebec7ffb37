// The open and save dialogs of the program: two general ones and the five it uses by name.
// Each gives the chosen file's full path, or "" when the user cancels.
#pragma once
#include <string>

std::string file_dialog_open(const std::string& filter, const std::string& name, const std::string& folder,
                             const std::string& title);
// Adds the filter's first extension to a name without one; when that names an existing file,
// asks the "questionreplace" question once.
std::string file_dialog_save(const std::string& filter, const std::string& name, const std::string& folder,
                             const std::string& title);

std::string file_dialog_open_model();
std::string file_dialog_open_model_template();
std::string file_dialog_open_image();
std::string file_dialog_save_model();
// Suggests the name without the characters a file name may not hold.
std::string file_dialog_save_image(const std::string& name);
