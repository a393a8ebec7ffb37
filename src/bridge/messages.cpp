/*
 * Shows the program's message boxes and questions. Each language-text box or question sets the
 * window caption, shows the box, then clears the caption. The start-up messages use fixed English
 * text and leave the caption alone.
 */
#include "bridge/messages.h"

#include "bridge/log.h"
#include "bridge/texts.h"
#include "runtime/dialogs.h"
#include "runtime/value.h"
#include "runtime/window.h"

bool access_error() {
    show_message(
        "There was an error with the Kelvora startup.\n"
        "Make sure you have administrative rights (Right click->Run as administrator) or try "
        "re-installing the program in a different location.");
    // Constant, so a start-up step can show the message and fail in one return statement.
    return false;
}

bool missing_file(const std::string& path) {
    log("Missing file", path);
    show_message("The file " + path +
                 " could not be found. If you are running from an archive, extract all the files and try "
                 "again. If problems persist, re-install the program.");
    return false;
}

// The boxes take their title from the caption; the next Step's caption update restores it.
int error(const std::string& key) {
    // The title has its own key, made by adding "caption": "abc" takes its title from
    // "abccaption".
    window_set_caption(text_get(key + "caption"));
    show_message(text_get(key));
    window_set_caption("");
    return noone;
}

int error(const std::string& key, const std::string& value) { return error_args(key, {value}); }

int error_args(const std::string& key, std::initializer_list<Value> values) {
    window_set_caption(text_get(key + "caption"));
    // The values go into the message only; the caption text above is fetched without them.
    show_message(text_get_args(key, values));
    window_set_caption("");
    return noone;
}

// Anything but a yes counts as false, including a dismissed box; callers that must tell these
// apart use question_answer.
bool question(const std::string& text) { return question_answer(text) == QuestionAnswer::yes; }

QuestionAnswer question_answer(const std::string& text) {
    window_set_caption("Kelvora");
    // The answer is held in a variable so the caption can be cleared before returning.
    QuestionAnswer answer = ask_question(text);
    window_set_caption("");
    return answer;
}
