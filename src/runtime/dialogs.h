// Message and question boxes (SDL, titled with the window's caption) and the open and save
// file dialogs (zenity). A box SDL cannot open (no X core fonts, Wayland) is asked through
// zenity instead. When KELVORA_DIALOG_ANSWERS names a file of answers, one a line ("yes", "no",
// "ok", "cancel" or a path), nothing is shown: each box or dialog takes the next answer and
// writes its caption and text to standard error; a question answered "cancel" was dismissed;
// past the last answer a message closes, a question says no and a dialog cancels.
// KELVORA_NO_SDL_BOX set to anything makes SDL's box fail, as it does on such displays (tests).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Only "no" may throw work away: a box closed without an answer, or one that no way of asking
// could show, must leave things as they were.
enum class QuestionAnswer { yes, no, dismissed, unshown };

void show_message(const std::string& text);
// A yes/no question.
QuestionAnswer ask_question(const std::string& text);
// True when the user answers yes.
bool show_question(const std::string& text);
// Given a message that no box could show (it also goes to standard error); a higher floor shows
// it in the window.
extern void (*message_unshown_hook)(const std::string& caption, const std::string& text);

// The text as a box shows it: each line longer than most characters broken at its last space
// within them or after its last "/", whichever comes later, or after them where it has neither
// (a long name), so that neither SDL's box nor zenity's grows wider than the screen and hides
// its buttons. Neither box wraps the lines again.
std::string box_text_lines(std::string_view text, std::size_t most = 72);

// zenity's exit status when its box is closed without a button (set through ZENITY_ESC); gtk
// failing to open the display exits with 1, so the two stay apart.
constexpr int zenity_dismissed_status = 3;
// The zenity arguments (after the program's name) of a question or a message box.
std::vector<std::string> zenity_box_arguments(bool question, const std::string& caption, const std::string& text);
// A zenity question's answer from its exit status (-1: it did not run) and its output.
QuestionAnswer zenity_question_answer(int status, const std::string& out);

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
