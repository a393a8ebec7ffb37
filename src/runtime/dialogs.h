// Message and question boxes (SDL, titled with the window's caption) and the open and save
// file dialogs (zenity). When KELVORA_DIALOG_ANSWERS names a file of answers, one a line
// ("yes", "no", "ok", "cancel" or a path), nothing is shown: each box or dialog takes the next
// answer and writes its caption and text to standard error; past the last answer a message
// closes, a question says no and a dialog cancels.
#pragma once
#include <functional>
#include <string>
#include <vector>

void show_message(const std::string& text);
// True when the user answers yes.
bool show_question(const std::string& text);

// A filter is "description|pattern|description|pattern...", a pattern masks joined by ";".
// Both give the chosen file's full path, or "" when cancelled.
std::string get_open_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title);
// Adds the filter's first extension to a name without one. The dialog itself confirms replacing
// the file whose name was given; when the extension was added and that file exists, ask_replace
// (given the full path) is asked once instead, and a no opens the dialog again.
using ReplaceQuestion = std::function<bool(const std::string& path)>;
std::string get_save_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title,
                                  const ReplaceQuestion& ask_replace);
// The same, asking with a plain English question.
std::string get_save_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title);

// The zenity arguments (after the program's name) of an open or save dialog: each filter pair
// becomes one --file-filter, its masks split at ";" with empty pieces dropped; a start folder
// that does not exist is left to zenity's choice.
std::vector<std::string> zenity_file_arguments(bool save, const std::string& filter, const std::string& name,
                                               const std::string& folder, const std::string& title);

// Reads the answers file again from its first line (tests).
void dialog_answers_reload();
