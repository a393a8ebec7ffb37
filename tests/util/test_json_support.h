// Helpers shared by the JSON tests: files in a temporary folder, the last log line, and a
// compact text form of a decoded tree to compare against.
#pragma once
#include <charconv>
#include <set>
#include <string>

#include "runtime/containers.h"
#include "runtime/files.h"
#include "util/json_reader.h"
#include "support/test_support.h"

inline std::string json_test_folder() {
    static const std::string folder = test_temp_folder();
    return folder;
}

inline std::string json_test_write(const std::string& name, const std::string& bytes) {
    std::string path = json_test_folder() + name;
    file_write_all(path, bytes.data(), bytes.size());
    return path;
}

inline std::string json_test_read(const std::string& path) {
    std::string text;
    file_read_text(path, text);
    return text;
}

inline void json_test_clear_log() { file_delete(game_save_id + "log.txt"); }

// The last line of the log without its time stamp, or "" when nothing was logged.
inline std::string json_test_last_log() {
    std::string text = json_test_read(game_save_id + "log.txt");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::size_t start = text.rfind('\n');
    std::string line = start == std::string::npos ? text : text.substr(start + 1);
    std::size_t at = line.find("JSON ERROR: ");
    return at == std::string::npos ? line : line.substr(at);
}

// {"k":v,...} with keys in map order, [a,b] for lists, shortest round-trip numbers, texts quoted
// as their raw bytes.
inline std::string json_test_dump(const Value& v) {
    if (v.is_map()) {
        std::string out = "{";
        bool first = true;
        for (const Value& key : ds_map_keys(v.id())) {
            if (!first) out += ",";
            first = false;
            out += json_test_dump(key) + ":" + json_test_dump(ds_map_find_value(v.id(), key));
        }
        return out + "}";
    }
    if (v.is_list()) {
        std::string out = "[";
        for (int i = 0; i < ds_list_size(v.id()); ++i) {
            if (i > 0) out += ",";
            out += json_test_dump(ds_list_find_value(v.id(), i));
        }
        return out + "]";
    }
    if (v.is_text()) return "\"" + v.text + "\"";
    if (v.is_number()) {
        char buf[64];
        auto end = std::to_chars(buf, buf + sizeof buf, v.num).ptr;
        return std::string(buf, end);
    }
    return "undefined";
}

// A tape's value dumped as json_test_dump dumps the tree a map read makes: an object's names once
// each, in map order, with the value find gives.
inline std::string json_test_dump(JsonRef v) {
    if (v.is_object()) {
        std::set<std::string> names;
        bool name = true;
        for (const JsonRef member : v) {
            if (name) names.insert(std::string(member.text()));
            name = !name;
        }
        std::string out = "{";
        for (const std::string& key : names) {
            if (out.size() > 1) out += ",";
            out += "\"" + key + "\":" + json_test_dump(v.find(key));
        }
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (const JsonRef entry : v) out += (out.size() > 1 ? "," : "") + json_test_dump(entry);
        return out + "]";
    }
    if (v.is_text()) return "\"" + std::string(v.text()) + "\"";
    if (v.is_number()) return json_test_dump(Value(v.num()));
    return "undefined";
}
