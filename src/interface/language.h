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
