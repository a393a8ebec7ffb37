/*
 * Builds JSON text and, for the json_save_ functions, collects it in a buffer that is saved to
 * disk or handed over as bytes. JsonText does the layout, carrying the indentation and a
 * pending-comma flag from one call to the next. The json_save_ functions drive one shared
 * JsonText, and emit moves the text of each operation into buffer_current. json_save_start must
 * come first, and json_save_done or json_save_take ends the file and deletes the buffer. Until
 * then buffer_current must stay the buffer that json_save_start made.
 */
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

namespace {

const char lower_hex_digits[] = "0123456789abcdef";

// The test keeps a negative indent from turning into a huge std::size_t count.
void add_indent(std::string& out, int indent) {
    if (indent > 0) out.append(std::size_t(indent), '\t');
}

// Non-finite numbers have no form the reader takes back; 0 keeps the file readable.
void add_number(std::string& out, double number) {
    out += std::isfinite(number) ? string_decimals(number) : "0";
}

// UTF-8 goes out as it is; only what would break the string or the line is escaped.
void add_quoted(std::string& out, std::string_view text) {
    out += '"';
    // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up are not negative; as signed
    // values they would pass the test below 0x20 and be escaped.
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

// A list or map is written as its id, a plain number, and its contents are not followed; nested
// data has to be written with the start and done calls. Undefined becomes the quoted text
// "undefined".
void add_value(std::string& out, const Value& value) {
    switch (value.kind) {
        case Value::Kind::Number:
        case Value::Kind::List:
        case Value::Kind::Map: add_number(out, value.num); break;
        case Value::Kind::Text: add_quoted(out, value.text); break;
        case Value::Kind::Undefined: add_quoted(out, "undefined"); break;
    }
}

// The count is held to the span's length, and a zero or negative count writes no entries, leaving
// the two spaces between the brackets.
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

}  // namespace

// The comma after the previous member, the line break, the indentation and "name": .
void JsonText::member_prefix(std::string_view name) {
    if (add_comma_) out_ += ',';
    out_ += "\r\n";
    add_indent(out_, indent_);
    add_quoted(out_, name);
    out_ += ": ";
    // Whatever comes next at this level writes the comma, so the last member before a closing
    // bracket never has one after it.
    add_comma_ = true;
}

// The first object opened after a restart gets no line break, so text with an object as its root
// begins with the brace itself. Clearing the comma flag at the end keeps a comma from appearing
// before the first thing inside the new bracket. An object with the one flag "a" set comes out as
// the brace, a line break, a tab and "a": true, then a line break and the closing brace.
void JsonText::open(char bracket, const std::string_view* name, bool object) {
    if (add_comma_) out_ += ',';
    if (object && empty_) empty_ = false;
    else out_ += "\r\n";
    add_indent(out_, indent_);
    if (name) {
        add_quoted(out_, *name);
        out_ += ": ";
    }
    out_ += bracket;
    ++indent_;
    add_comma_ = false;
}

void JsonText::close(char bracket) {
    out_ += "\r\n";
    // The level drops before the indentation is written, so the closing bracket lines up with the
    // line that opened it. The flag set below makes a following sibling start with a comma.
    --indent_;
    add_indent(out_, indent_);
    out_ += bracket;
    add_comma_ = true;
}

void JsonText::var(std::string_view name, const Value& value) {
    member_prefix(name);
    add_value(out_, value);
}

// Takes the number through string_decimals, as add_number does, and parses the text back. The two
// must change together, or values compared with this result will no longer match the file.
double json_number_as_written(double number) {
    return std::isfinite(number) ? string_get_real(string_decimals(number), Value(0.0)).num : 0;
}

void JsonText::var(std::string_view name, double number) {
    member_prefix(name);
    add_number(out_, number);
}

void JsonText::var_text(std::string_view name, std::string_view text) {
    member_prefix(name);
    add_quoted(out_, text);
}

void JsonText::var(std::string_view name, std::span<const double> array) {
    member_prefix(name);
    add_reals(out_, array, int(array.size()));
}

void JsonText::var(std::string_view name, std::span<const Value> array) {
    member_prefix(name);
    add_values(out_, array, int(array.size()));
}

// Anything above 0.5 counts as true; NaN fails the comparison and is written as false.
void JsonText::var_bool(std::string_view name, double flag) {
    member_prefix(name);
    out_ += flag > 0.5 ? "true" : "false";
}

void JsonText::var_color(std::string_view name, double color) { var_text(name, "#" + color_to_hex(color)); }

void JsonText::array_bool(std::string_view name, std::span<const double> array) {
    member_prefix(name);
    out_ += "[ ";
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out_ += ", ";
        out_ += array[i] > 0.5 ? "true" : "false";
    }
    out_ += " ]";
}

// Shares the comma flag with the named members, so entries written here can be mixed with objects
// and arrays opened inside the same multi-line array.
void JsonText::array_value(const Value& value) {
    if (add_comma_) out_ += ',';
    out_ += "\r\n";
    add_indent(out_, indent_);
    add_value(out_, value);
    add_comma_ = true;
}

// This and the three functions below add no comma or line break and leave the comma flag as it
// was, so separators around what they write are up to the caller.
void JsonText::value(const Value& value) { add_value(out_, value); }
void JsonText::array(std::span<const double> array, int count) { add_reals(out_, array, count); }
void JsonText::array(std::span<const Value> array, int count) { add_values(out_, array, count); }
void JsonText::indent() { add_indent(out_, indent_); }

namespace {

// Set by json_save_start and needed only at json_save_done, for the save and its log line.
std::string json_filename;

// The length of the last text written: the next starts with room for about as much, so that a
// model's text does not grow into its memory piece by piece at every save.
std::size_t last_size = 0;

// The file being written. Each operation's bytes go on to the buffer in one write, and the text
// is kept between operations, so that writing a file allocates next to nothing.
JsonText& current() {
    static JsonText text;
    return text;
}

// Clears only the text: the indentation and comma flag stay in the JsonText, so the next operation
// carries on where this one stopped. An operation that produced nothing, such as an indent at
// level 0, skips the buffer.
void emit() {
    std::string& text = current().text();
    if (!text.empty()) buffer_write_bytes(buffer_current, text);
    text.clear();
}

}  // namespace

void json_startup() {}

void json_save_start(const std::string& file) {
    json_filename = file;
    current().restart();
    // A quarter more than the last text plus 8 bytes, so 1000 bytes last time gives 1258 now, and
    // the first file starts with 8. The cap of 1 << 30 keeps the size within an int.
    buffer_current = buffer_create(int(std::min<std::size_t>(last_size + last_size / 4 + 8, 1u << 30)), buffer_grow, 1);
}

void json_save_object_start() {
    current().object_start();
    emit();
}
void json_save_object_start(const std::string& name) {
    current().object_start(name);
    emit();
}
void json_save_object_done() {
    current().object_done();
    emit();
}
void json_save_array_start() {
    current().array_start();
    emit();
}
void json_save_array_start(const std::string& name) {
    current().array_start(name);
    emit();
}
void json_save_array_done() {
    current().array_done();
    emit();
}

void json_save_indent() {
    current().indent();
    emit();
}

void json_save_value(const Value& value) {
    current().value(value);
    emit();
}

void json_save_value(std::span<const double> array) { json_save_array(array, int(array.size())); }
void json_save_value(std::span<const Value> array) { json_save_array(array, int(array.size())); }

void json_save_array(std::span<const double> array, int count) {
    current().array(array, count);
    emit();
}

void json_save_array(std::span<const Value> array, int count) {
    current().array(array, count);
    emit();
}

void json_save_var(const std::string& name, const Value& value) {
    current().var(name, value);
    emit();
}

void json_save_var(const std::string& name, std::span<const double> array) {
    current().var(name, array);
    emit();
}

void json_save_var(const std::string& name, std::span<const Value> array) {
    current().var(name, array);
    emit();
}

void json_save_var_point2D(const std::string& name, double x, double y) {
    const double p[] = {x, y};
    json_save_var(name, std::span<const double>(p));
}

void json_save_var_point3D(const std::string& name, double x, double y, double z) {
    // y and z change places here and value_get_point3D changes them back, so the two orders must
    // stay in step.
    const double p[] = {x, z, y};
    json_save_var(name, std::span<const double>(p));
}

void json_save_var_bool(const std::string& name, double flag) {
    current().var_bool(name, flag);
    emit();
}

void json_save_var_color(const std::string& name, double color) {
    current().var_color(name, color);
    emit();
}

// Numbers within 0.00001 of noone count as noone. The quoted "null" is what value_get_real turns
// back into noone.
void json_save_var_nullable(const std::string& name, const Value& value) {
    if (value.is_number() && std::fabs(value.num - noone) <= 0.00001) json_save_var(name, Value("null"));
    else json_save_var(name, value);
}

void json_save_array_bool(const std::string& name, std::span<const double> array) {
    current().array_bool(name, array);
    emit();
}

void json_save_array_value(const Value& value) {
    current().array_value(value);
    emit();
}

// The write position is the length of the text, and the buffer may be larger, so it is cut to that
// length before saving; otherwise the unused room would go into the file. The buffer is deleted
// whether or not the save worked, so a failed save cannot be tried again from it.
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
    // The bytes are moved out rather than copied, which has to happen before the buffer is
    // deleted. If the buffer has no bytes to give, the result is empty.
    if (std::vector<std::uint8_t>* held = buffer_bytes(buffer_current)) bytes = std::move(*held);
    buffer_delete(buffer_current);
    return bytes;
}
