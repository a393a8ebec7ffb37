#include "interface/language.h"

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/strings.h"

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

namespace {

// Language files may be missing or broken, so these messages are never looked up.
void language_error(const std::string& message) {
    log(message);
    window_set_caption("Error");
    show_message(message);
    window_set_caption("");
}

void report_missing_texts(int map) {
    int missing = ds_list_create();
    for (Value key = ds_map_find_first(language_english_map); !key.is_undefined();
         key = ds_map_find_next(language_english_map, key))
        if (!ds_map_exists(map, key)) ds_list_add(missing, key);
    if (ds_list_empty(missing)) {
        ds_list_destroy(missing);
        return;
    }
    ds_list_sort(missing, true);
    std::string text = "The following texts are missing in the translation and will display as English:\n";
    for (const Value& key : *ds_list_values(missing)) {
        std::string english = string(ds_map_find_value(language_english_map, key));
        text += string(key) + ": " + string_replace_all(english, "\n", "\\n") + "\n";
    }
    log(text);
    window_set_caption("Error");
    show_message("Some texts are missing in the translation and will display as English. See the log for details:\n" +
                 game_save_id + "log.txt");
    window_set_caption("");
    ds_list_destroy(missing);
}

}  // namespace

void language_load_map(const std::string& prefix, const Value& source, int map) {
    if (!ds_map_valid(source)) return;
    int m = source.id();
    for (Value key = ds_map_find_first(m); !key.is_undefined(); key = ds_map_find_next(m, key)) {
        std::string name = string(key);
        if (string_contains(name, "/")) {
            std::string group = name;
            group.erase(group.find('/'), 1);
            language_load_map(prefix + group, ds_map_find_value(m, key), map);
        } else {
            ds_map_set(map, prefix + name, ds_map_find_value(m, key));
        }
    }
}

void language_load(const std::string& filename, int map, bool skip_check) {
    log("Loading language file", filename);
    ds_map_clear(map);
    const std::string converted = game_save_id + "conv.tmp";
    json_file_convert_unicode(filename, converted);
    if (!file_exists_lib(converted)) {
        language_error("An error occurred while reading the language file:\nCould not convert.");
        return;
    }
    Value root = json_load(converted);
    if (!ds_map_valid(root)) {
        language_error("An error occured while reading the language file:\n" + json_error + " on line " +
                       string(double(json_line)) + ", column " + string(double(json_column)));
        return;
    }
    language_load_map("", root, map);
    ds_map_destroy(root.id());
    if (!skip_check && map != language_english_map) report_missing_texts(map);
}
