/*
 * Loads a language file into a flat map from key to text. language_load converts the file to a
 * temporary copy, decodes that into a tree with a parallel map of member types, and lets
 * language_load_map copy the texts out. The tree and the type map are then destroyed, so the
 * target map may hold only text. A translation is finally compared with language_english_map,
 * which must already be loaded for gaps to be found.
 */
#include "interface/language.h"

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/texts.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/strings.h"

namespace {

// Language files may be missing or broken, so these messages are never looked up.
void language_error(const std::string& message) {
    log(message);
    window_set_caption("Error");
    show_message(message);
    window_set_caption("");
}

// Collects the English keys that the map lacks and sorts them, so the log reads in a steady order.
// An empty English map yields no gaps and no box. The temporary list is destroyed on both ways
// out.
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
        // Line breaks inside a text are written as a visible \n, so each missing text stays on one
        // line of the log.
        text += string(key) + ": " + string_replace_all(english, "\n", "\\n") + "\n";
    }
    log(text);
    window_set_caption("Error");
    show_message("Some texts are missing in the translation and will display as English. See the log for details:\n" +
                 game_save_id + window_name("log.txt"));
    window_set_caption("");
    ds_list_destroy(missing);
}

// The kind the reader found for a member, or -1 when no type map tells.
int member_type(int types, const Value& key) {
    if (!ds_map_exists_id(types)) return -1;
    const Value kind = ds_map_find_value(types, key);
    return kind.is_number() ? int(kind.num) : -1;
}

}  // namespace

void language_load_map(const std::string& prefix, const Value& source, int map, int types) {
    if (!ds_map_valid(source)) return;
    const int m = source.id();
    int own_types = noone;
    // The type map is keyed by the container itself: looking up this object gives the map of its
    // members' kinds. If there is none, own_types stays noone and member_type answers -1.
    if (ds_map_exists_id(types)) {
        const Value inner = ds_map_find_value(types, source);
        if (inner.is_map()) own_types = inner.id();
    }
    for (Value key = ds_map_find_first(m); !key.is_undefined(); key = ds_map_find_next(m, key)) {
        const std::string name = string(key);
        const Value value = ds_map_find_value(m, key);
        if (string_contains(name, "/")) {
            // With prefix "", a group "menu/" holding "open" recurses with prefix "menu" and ends
            // as the key "menuopen". A plain member "menuopen" would land on the same key, and the
            // one visited later wins.
            std::string group = name;
            group.erase(group.find('/'), 1);
            language_load_map(prefix + group, value, map, types);
            continue;
        }
        const int kind = member_type(own_types, key);
        if (value.is_text()) {
            ds_map_set(map, prefix + name, value);
        } else if (value.is_number() && kind == json_type_bool) {
            // The decoder hands over true and false as numbers, so only the kind tells them from a
            // real 1 or 0.
            ds_map_set(map, prefix + name, value.num > 0.5 ? "true" : "false");
        } else if (value.is_number() && kind != json_type_null) {
            ds_map_set(map, prefix + name, string(value));
        } else {
            // The decoded tree goes after loading, so a list or object must not stay behind.
            log("Language file member is no text", prefix + name);
        }
    }
}

void language_load(const std::string& filename, int map, bool skip_check) {
    log("Loading language file", filename);
    // Cleared before anything can fail, so after a read error the map is empty and holds no texts
    // of the previous language.
    ds_map_clear(map);
    ++language_serial;
    const std::string converted = game_save_id + window_name("conv.tmp");
    json_file_convert_unicode(filename, converted);
    if (!file_exists_lib(converted)) {
        language_error("An error occurred while reading the language file:\nCould not convert.");
        return;
    }
    const int types = ds_map_create();
    Value root = json_load(converted, types);
    if (!ds_map_valid(root)) {
        ds_map_destroy(types);
        language_error("An error occured while reading the language file:\n" + json_error + " on line " +
                       string(double(json_line)) + ", column " + string(double(json_column)));
        return;
    }
    language_load_map("", root, map, types);
    ds_map_destroy(root.id());
    ds_map_destroy(types);
    if (!skip_check && map != language_english_map) report_missing_texts(map);
}
