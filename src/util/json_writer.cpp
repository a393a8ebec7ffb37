#include "util/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "runtime/buffers.h"
#include "util/buffer_io.h"
#include "util/colors.h"
#include "util/number_text.h"

std::string json_filename;
int json_indent = 0;
bool json_add_comma = false;
bool json_empty = true;

namespace {

const char lower_hex_digits[] = "0123456789abcdef";

// The length of the last text written: the next starts with room for about as much, so that a
// model's text does not grow into its memory piece by piece at every save.
std::size_t last_size = 0;

// Each operation gathers its bytes in one text, kept between operations so that writing a model
// allocates next to nothing, and hands them to the buffer in one write.
std::string& scratch() {
    static std::string text;
    text.clear();
    return text;
}

void emit(const std::string& text) {
    if (!text.empty()) buffer_write_bytes(buffer_current, text);
}

void add_indent(std::string& out) {
    if (json_indent > 0) out.append(std::size_t(json_indent), '\t');
}

// Non-finite numbers have no form the reader takes back; 0 keeps the file readable.
void add_number(std::string& out, double number) {
    out += std::isfinite(number) ? string_decimals(number) : "0";
}

// UTF-8 goes out as it is; only what would break the string or the line is escaped.
void add_quoted(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            // The reader reads \r as the letter r, so CR and the rest go by their code.
            out += "\\u00";
            out += lower_hex_digits[c >> 4];
            out += lower_hex_digits[c & 15];
        } else {
            out += char(c);
        }
    }
    out += '"';
}

void add_value(std::string& out, const Value& value) {
    switch (value.kind) {
        case Value::Kind::Number:
        case Value::Kind::List:
        case Value::Kind::Map: add_number(out, value.num); break;
        case Value::Kind::Text: add_quoted(out, value.text); break;
        case Value::Kind::Undefined: add_quoted(out, "undefined"); break;
    }
}

template <class T, class Add>
void add_array(std::string& out, std::span<const T> array, int count, Add add) {
    out += "[ ";
    std::size_t n = count > 0 ? std::min(std::size_t(count), array.size()) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += ", ";
        add(out, array[i]);
    }
    out += " ]";
}

void add_reals(std::string& out, std::span<const double> array, int count) {
    add_array(out, array, count, add_number);
}

void add_values(std::string& out, std::span<const Value> array, int count) {
    add_array(out, array, count, add_value);
}

// The comma after the previous member, the line break, the indentation and "name": .
std::string& member_prefix(const std::string& name) {
    std::string& out = scratch();
    if (json_add_comma) out += ',';
    out += "\r\n";
    add_indent(out);
    add_quoted(out, name);
    out += ": ";
    return out;
}

void member_done(const std::string& text) {
    emit(text);
    json_add_comma = true;
}

void open(char bracket, const std::string* name, bool object) {
    std::string& out = scratch();
    if (json_add_comma) out += ',';
    if (object && json_empty) json_empty = false;
    else out += "\r\n";
    add_indent(out);
    if (name) {
        add_quoted(out, *name);
        out += ": ";
    }
    out += bracket;
    emit(out);
    ++json_indent;
    json_add_comma = false;
}

void close(char bracket) {
    std::string& out = scratch();
    out += "\r\n";
    --json_indent;
    add_indent(out);
    out += bracket;
    emit(out);
    json_add_comma = true;
}

}  // namespace

void json_startup() {}

void json_save_start(const std::string& file) {
    json_filename = file;
    json_indent = 0;
    json_empty = true;
    json_add_comma = false;
    buffer_current = buffer_create(int(std::min<std::size_t>(last_size + last_size / 4 + 8, 1u << 30)), buffer_grow, 1);
}

void json_save_object_start() { open('{', nullptr, true); }
void json_save_object_start(const std::string& name) { open('{', &name, true); }
void json_save_object_done() { close('}'); }
void json_save_array_start() { open('[', nullptr, false); }
void json_save_array_start(const std::string& name) { open('[', &name, false); }
void json_save_array_done() { close(']'); }

void json_save_indent() {
    std::string& out = scratch();
    add_indent(out);
    emit(out);
}

void json_save_value(const Value& value) {
    std::string& out = scratch();
    add_value(out, value);
    emit(out);
}

void json_save_value(std::span<const double> array) { json_save_array(array, int(array.size())); }
void json_save_value(std::span<const Value> array) { json_save_array(array, int(array.size())); }

void json_save_array(std::span<const double> array, int count) {
    std::string& out = scratch();
    add_reals(out, array, count);
    emit(out);
}

void json_save_array(std::span<const Value> array, int count) {
    std::string& out = scratch();
    add_values(out, array, count);
    emit(out);
}

void json_save_var(const std::string& name, const Value& value) {
    std::string& out = member_prefix(name);
    add_value(out, value);
    member_done(out);
}

void json_save_var(const std::string& name, std::span<const double> array) {
    std::string& out = member_prefix(name);
    add_reals(out, array, int(array.size()));
    member_done(out);
}

void json_save_var(const std::string& name, std::span<const Value> array) {
    std::string& out = member_prefix(name);
    add_values(out, array, int(array.size()));
    member_done(out);
}

void json_save_var_point2D(const std::string& name, double x, double y) {
    const double p[] = {x, y};
    json_save_var(name, std::span<const double>(p));
}

void json_save_var_point3D(const std::string& name, double x, double y, double z) {
    const double p[] = {x, z, y};
    json_save_var(name, std::span<const double>(p));
}

void json_save_var_bool(const std::string& name, double flag) {
    std::string& out = member_prefix(name);
    out += flag > 0.5 ? "true" : "false";
    member_done(out);
}

void json_save_var_color(const std::string& name, double color) {
    std::string text = "#";
    text += color_to_hex(color);
    json_save_var(name, Value(text));
}

void json_save_var_nullable(const std::string& name, const Value& value) {
    if (value.is_number() && std::fabs(value.num - noone) <= 0.00001) json_save_var(name, Value("null"));
    else json_save_var(name, value);
}

void json_save_array_bool(const std::string& name, std::span<const double> array) {
    std::string& out = member_prefix(name);
    out += "[ ";
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += ", ";
        out += array[i] > 0.5 ? "true" : "false";
    }
    out += " ]";
    member_done(out);
}

void json_save_array_value(const Value& value) {
    std::string& out = scratch();
    if (json_add_comma) out += ',';
    out += "\r\n";
    add_indent(out);
    add_value(out, value);
    member_done(out);
}

bool json_save_done() {
    last_size = std::size_t(buffer_tell(buffer_current));
    buffer_resize(buffer_current, buffer_tell(buffer_current));
    bool saved = buffer_save_lib(buffer_current, json_filename);
    buffer_delete(buffer_current);
    if (!saved) log("Could not save JSON file", json_filename);
    return saved;
}

std::vector<std::uint8_t> json_save_take() {
    std::vector<std::uint8_t> bytes;
    last_size = std::size_t(buffer_tell(buffer_current));
    buffer_resize(buffer_current, buffer_tell(buffer_current));
    if (std::vector<std::uint8_t>* held = buffer_bytes(buffer_current)) bytes = std::move(*held);
    buffer_delete(buffer_current);
    return bytes;
}
