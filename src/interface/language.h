// Language texts: every text the program shows of its own is looked up by key.
#pragma once
#include <initializer_list>
#include <string>

#include "runtime/value.h"

// Key to English text, and key to the chosen language's text; -1 until start-up makes them.
extern int language_english_map;
extern int language_map;

std::string text_get_args(const std::string& key, std::initializer_list<Value> args);

// The current language's text for the key, else the English one, else a visible marker;
// "%1", "%2", ... are replaced by the further arguments, first occurrence each.
template <class... Args>
std::string text_get(const std::string& key, const Args&... args) {
    return text_get_args(key, {Value(args)...});
}

bool text_exists(const std::string& key);

// Reads a language file into the map (cleared first), flattening groups: a member whose name
// holds "/" is a group whose members get its name (first "/" removed) in front. A translation
// that lacks English texts is reported in the log and a box.
void language_load(const std::string& filename, int map, bool skip_check = false);
// Adds every text of the decoded object to the map under prefix + flattened key.
void language_load_map(const std::string& prefix, const Value& source, int map);
