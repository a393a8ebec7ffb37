#include "bridge/texts.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/value_text.h"

int language_english_map = -1;
int language_map = -1;
int language_serial = 0;

namespace {

using TextCache = std::map<std::string, std::string, std::less<>>;

// Texts that no map holds as a text, kept so text_get can hand out a reference: the markers of
// missing keys, and entries that are no text (put there by code, never by the loader).
TextCache markers, made;

const std::string& stored(std::string_view key, const Value& value) {
    if (value.is_text()) return value.text;
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(std::string(key), std::string()).first;
    it->second = string(value);
    return it->second;
}

const std::string& marker(std::string_view key) {
    auto it = markers.find(key);
    if (it == markers.end())
        it = markers.emplace(std::string(key), "<No text found for \"" + std::string(key) + "\">").first;
    return it->second;
}

const Value* find_text(std::string_view key) {
    if (const Value* text = ds_map_find_text(language_map, key)) return text;
    return ds_map_find_text(language_english_map, key);
}

// The names of keys that are not shown as their own character: a language key, or, for the
// numeric keypad, the keypad's language text with the key's sign; codes as input.h gives them.
struct KeyName {
    int code;
    const char* key;
    const char* sign = nullptr;  // the keypad key's sign
};

constexpr KeyName key_names[] = {
    {37, "keyleft"}, {39, "keyright"}, {38, "keyup"}, {40, "keydown"}, {13, "keyenter"}, {27, "keyescape"},
    {32, "keyspace"}, {160, "keyleftshift"}, {161, "keyrightshift"}, {164, "keyleftalt"}, {165, "keyrightalt"},
    {162, "keyleftcontrol"}, {163, "keyrightcontrol"}, {8, "keybackspace"}, {9, "keytab"}, {36, "keyhome"},
    {35, "keyend"}, {46, "keydelete"}, {45, "keyinsert"}, {33, "keypageup"}, {34, "keypagedown"},
    {19, "keypause"}, {44, "keyprintscreen"},
    // The side-less codes, as settings files of earlier runs may hold them.
    {16, "keyshift"}, {17, "keycontrol"}, {18, "keyalt"},
    {20, "keycapslock"}, {144, "keynumlock"}, {145, "keyscrolllock"}, {12, "keyclear"},
    {91, "keyleftsystem"}, {92, "keyrightsystem"}, {93, "keymenu"}, {226, "keyextra"},
    {96, "keynumpad", "0"}, {97, "keynumpad", "1"}, {98, "keynumpad", "2"}, {99, "keynumpad", "3"},
    {100, "keynumpad", "4"}, {101, "keynumpad", "5"}, {102, "keynumpad", "6"}, {103, "keynumpad", "7"},
    {104, "keynumpad", "8"}, {105, "keynumpad", "9"}, {106, "keynumpad", "*"}, {107, "keynumpad", "+"},
    {108, "keynumpad", ","}, {109, "keynumpad", "-"}, {110, "keynumpad", "."}, {111, "keynumpad", "/"},
};

// The punctuation keys by the character they carry on a US keyboard, where they are placed.
struct KeySign {
    int code;
    const char* sign;
};

constexpr KeySign key_signs[] = {
    {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
    {192, "`"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
};

constexpr int key_f1 = 112, function_keys = 24;

bool same(double a, double b) { return std::fabs(a - b) < 0.00001; }

}  // namespace

const std::string& text_get(std::string_view key) {
    static const std::string empty;
    if (key.empty()) return empty;
    const Value* text = find_text(key);
    return text ? stored(key, *text) : marker(key);
}

std::string text_get_args(std::string_view key, std::initializer_list<Value> args) {
    if (key.empty()) return "";
    const Value* found = find_text(key);
    if (!found) return marker(key);  // the marker takes no arguments
    std::string text = stored(key, *found);
    int i = 1;
    for (const Value& arg : args) {
        char mark[16];
        const int size = std::snprintf(mark, sizeof mark, "%%%d", i++);
        const std::size_t at = text.find(std::string_view(mark, std::size_t(size)));
        if (at != std::string::npos) text.replace(at, std::size_t(size), string(arg));
    }
    return text;
}

bool text_exists(std::string_view key) { return ds_map_find_text(language_english_map, key) != nullptr; }

std::string text_control_name(const Value& key, double control) {
    std::string name;
    if (control > 0.5) name.append(text_get("keycontrol")).append(" + ");
    if (key.is_number()) {
        for (const KeyName& k : key_names)
            if (same(key.num, k.code)) return name.append(k.sign ? text_get(k.key, k.sign) : text_get(k.key));
        for (const KeySign& k : key_signs)
            if (same(key.num, k.code)) return name.append(k.sign);
        for (int n = 1; n <= function_keys; ++n)
            if (same(key.num, key_f1 - 1 + n)) return name.append("F").append(std::to_string(n));
    }
    if (key.is_text() && key.text.empty()) return name;
    return name.append(chr(key.real()));
}

std::string language_folder() { return working_directory + "Data/" + "Languages/"; }

bool language_filename_valid(std::string_view filename) {
    if (filename.empty() || filename.size() > 255 || filename == "." || filename == "..") return false;
    return filename.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
