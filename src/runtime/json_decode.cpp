#include "runtime/json_decode.h"

#include <json-c/json.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "runtime/containers.h"
#include "runtime/text.h"

namespace {

// json-c's check of UTF-8 looks only at the shape of each sequence: overlong forms, encoded
// surrogates and codes beyond U+10FFFF would pass it.
bool utf8_well_formed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char(text, at);
        if (!c.valid) return false;
        at += c.size;
    }
    return true;
}

Value plain(json_object* o) {
    switch (json_object_get_type(o)) {
        case json_type_boolean: return Value(bool(json_object_get_boolean(o)));
        case json_type_int:
        case json_type_double: return Value(json_object_get_double(o));
        case json_type_string: {
            std::string s(json_object_get_string(o), std::size_t(json_object_get_string_len(o)));
            std::erase(s, '\0');
            return Value(std::move(s));
        }
        default: return Value();
    }
}

int make_list(json_object* array);

// The map of an object; its nested containers belong to it. The members go in at once, in key
// order, so a large object costs a sort rather than a search and a shift per member.
int make_map(json_object* object) {
    const int map = ds_map_create();
    std::vector<MapMember> members;
    members.reserve(std::size_t(json_object_object_length(object)));
    json_object_object_foreach(object, key, member) {
        if (json_object_is_type(member, json_type_object))
            members.push_back(MapMember{Value(key), Value::map(make_map(member)), true});
        else if (json_object_is_type(member, json_type_array))
            members.push_back(MapMember{Value(key), Value::list(make_list(member)), true});
        else
            members.push_back(MapMember{Value(key), plain(member), false});
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const MapMember& a, const MapMember& b) { return a.key < b.key; });
    // A name given twice keeps its last value, as a replace would.
    std::vector<MapMember> unique;
    unique.reserve(members.size());
    for (MapMember& m : members) {
        if (!unique.empty() && !(unique.back().key < m.key)) {
            MapMember old = std::move(unique.back());
            unique.back() = std::move(m);
            if (old.owned && old.value.is_map()) ds_map_destroy(old.value.id());
            else if (old.owned && old.value.is_list()) ds_list_destroy(old.value.id());
        } else {
            unique.push_back(std::move(m));
        }
    }
    ds_map_fill_sorted(map, unique, 0);
    return map;
}

int make_list(json_object* array) {
    const int list = ds_list_create();
    const std::size_t n = json_object_array_length(array);
    for (std::size_t i = 0; i < n; ++i) {
        json_object* item = json_object_array_get_idx(array, i);
        if (json_object_is_type(item, json_type_object))
            ds_list_add_map(list, make_map(item));
        else if (json_object_is_type(item, json_type_array))
            ds_list_add_list(list, make_list(item));
        else
            ds_list_add(list, plain(item));
    }
    return list;
}

// The library reads a whole number into 64 bits, holding one beyond them at the nearest end,
// and -0 as 0: those get a ".0", which sends them to its reading of decimals, an exact one.
std::string with_exact_whole_numbers(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto in_number = [&](char c) { return digit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; };
    std::string out;
    out.reserve(text.size());
    bool in_text = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out += c;
        if (in_text) {
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') in_text = false;
            continue;
        }
        if (c == '"') in_text = true;
        if (c != '-' && !digit(c)) continue;
        std::size_t end = i + 1;
        while (end < text.size() && in_number(text[end])) ++end;
        const std::string_view number = text.substr(i, end - i);
        out.append(number.substr(1));
        i = end - 1;
        const std::string_view digits = number.substr(c == '-' ? 1 : 0);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        if (digits.size() >= 19 || (c == '-' && digits.find_first_not_of('0') == std::string_view::npos)) out += ".0";
    }
    return out;
}

}  // namespace

int json_decode(std::string_view text) {
    // The length handed over counts the closing zero, which tells the tokener the text ends.
    if (text.size() >= std::size_t(INT_MAX) || !utf8_well_formed(text)) return -1;
    const std::string whole = with_exact_whole_numbers(text);
    if (whole.size() >= std::size_t(INT_MAX)) return -1;
    json_tokener* tok = json_tokener_new_ex(json_decode_depth_limit);
    if (!tok) return -1;
    json_tokener_set_flags(tok, JSON_TOKENER_STRICT | JSON_TOKENER_VALIDATE_UTF8);
    const int length = int(whole.size()) + 1;
    json_object* root = json_tokener_parse_ex(tok, whole.c_str(), length);
    const bool complete = json_tokener_get_error(tok) == json_tokener_success &&
                          json_tokener_get_parse_end(tok) + 1 >= std::size_t(length);
    json_tokener_free(tok);
    int map = -1;
    if (root && complete) {
        if (json_object_is_type(root, json_type_object)) {
            map = make_map(root);
        } else if (json_object_is_type(root, json_type_array)) {
            map = ds_map_create();
            ds_map_add_list(map, "default", make_list(root));
        }
    }
    json_object_put(root);
    return map;
}
