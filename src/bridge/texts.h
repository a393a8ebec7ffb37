// The program's own texts, looked up by language key in the current language with English as
// the fallback, and the names of keyboard shortcuts. Every floor reads them; loading language
// files belongs to the interface (interface/language.h).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/value.h"

// Key to English text, and key to the chosen language's text; -1 until start-up makes them.
extern int language_english_map;
extern int language_map;
// Counts the loads of language texts, so a text made from them knows when to be made anew.
extern int language_serial;

// The current language's text for the key, else the English one, else a visible marker; the
// empty key gives the empty text. Without arguments the stored text itself is returned, valid
// until the next language load.
const std::string& text_get(std::string_view key);
// The same with "%1", "%2", ... replaced by the arguments in turn, the first occurrence of each;
// a whole number is written without decimals, any other with two.
std::string text_get_args(std::string_view key, std::initializer_list<Value> args);
template <class First, class... Rest>
std::string text_get(std::string_view key, const First& first, const Rest&... rest) {
    return text_get_args(key, {Value(first), Value(rest)...});
}

// Whether the English texts define the key: tells a language key from a text to show as it is.
bool text_exists(std::string_view key);

// A shortcut as shown: the "keycontrol" text and " + " when control is above 0.5, then the
// key's name: a language text for the named keys and the keypad, the character a punctuation key
// carries, "F1" to "F24", else the character of the code (the letters and digits). The key may
// be the empty text, which adds nothing.
std::string text_control_name(const Value& key, double control);

// The folder of the language files and the English file's name.
std::string language_folder();
constexpr const char* language_english_filename = "english.kvlanguage";
// Whether a language file name from the settings may be used: a plain file name, so the file
// lies in the language folder.
bool language_filename_valid(std::string_view filename);
