#include "interface/language.h"

#include "runtime/containers.h"
#include "runtime/value_text.h"

int language_english_map = -1;
int language_map = -1;

bool text_exists(const std::string& key) { return ds_map_exists(language_english_map, key); }

std::string text_get_args(const std::string& key, std::initializer_list<Value> args) {
    if (key.empty()) return "";
    std::string text;
    if (ds_map_exists(language_map, key)) text = string(ds_map_find_value(language_map, key));
    else if (text_exists(key)) text = string(ds_map_find_value(language_english_map, key));
    else return "<No text found for \"" + key + "\">";
    int i = 1;
    for (const Value& arg : args) {
        std::string mark = "%" + std::to_string(i++);
        std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), string(arg));
    }
    return text;
}
