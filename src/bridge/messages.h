// The program's own message boxes and its yes/no question.
#pragma once
#include <initializer_list>
#include <string>

#include "runtime/dialogs.h"
#include "runtime/value.h"

// The start-up access error; false, for the caller to pass on.
bool access_error();
// Logs "Missing file" and names the file in a message; false, for the caller to pass on.
bool missing_file(const std::string& path);
// The language text of the key, captioned with the key + "caption" text; noone.
int error(const std::string& key);
// The same with value in place of "%1" in the text.
int error(const std::string& key, const std::string& value);
// The same with the values in place of "%1", "%2", ... in turn.
int error_args(const std::string& key, std::initializer_list<Value> values);
// A yes/no question captioned "Kelvora"; true for yes.
bool question(const std::string& text);
// The same question, telling a dismissed box and one that could not be shown from a "No".
QuestionAnswer question_answer(const std::string& text);
