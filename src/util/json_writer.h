// Writes Kelvora's own JSON files in their one layout: CR LF line breaks, a TAB per level,
// one member per line, points and flag lists inline. A file is written from json_save_start
// to json_save_done within one call, in document order.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"
#include "util/vectors.h"

// The same layout written into a text of its own, apart from the json_save_ functions' state:
// another thread can write one while the main thread writes a file. The json_save_ functions
// below write through one of these.
class JsonText {
public:
    // Room for a text of about that many bytes, so that a large one does not grow piece by piece.
    explicit JsonText(std::size_t room = 0) { out_.reserve(room); }

    void object_start() { open('{', nullptr, true); }
    void object_start(std::string_view name) { open('{', &name, true); }
    void object_done() { close('}'); }
    void array_start() { open('[', nullptr, false); }
    void array_start(std::string_view name) { open('[', &name, false); }
    void array_done() { close(']'); }

    void var(std::string_view name, const Value& value);
    void var(std::string_view name, double number);
    void var_text(std::string_view name, std::string_view text);
    void var(std::string_view name, std::span<const double> array);
    void var(std::string_view name, std::span<const Value> array);
    void var_bool(std::string_view name, double flag);
    void var_color(std::string_view name, double color);
    void array_bool(std::string_view name, std::span<const double> array);
    void array_value(const Value& value);
    void value(const Value& value);
    void array(std::span<const double> array, int count);
    void array(std::span<const Value> array, int count);
    void indent();

    // The text written so far; the caller may take it away.
    std::string& text() { return out_; }
    // Starts a new text: no indentation, nothing written.
    void restart() {
        out_.clear();
        indent_ = 0;
        add_comma_ = false;
        empty_ = true;
    }

private:
    void open(char bracket, const std::string_view* name, bool object);
    void close(char bracket);
    void member_prefix(std::string_view name);

    std::string out_;
    int indent_ = 0;
    bool add_comma_ = false;
    bool empty_ = true;
};

// The start-up hook of the JSON code; nothing to set up.
void json_startup();

void json_save_start(const std::string& file);
// Without a name: the root, or an entry of an array. With a name: a member.
void json_save_object_start();
void json_save_object_start(const std::string& name);
void json_save_object_done();
void json_save_array_start();
void json_save_array_start(const std::string& name);
void json_save_array_done();

// The number that a file written with it gives back when read: what is written beside a number
// must agree with the number as the file holds it, not as it was before writing.
double json_number_as_written(double number);

// Numbers in the string_decimals form (non-finite ones as 0), texts quoted and escaped,
// arrays inline as "[ a, b ]".
void json_save_var(const std::string& name, const Value& value);
void json_save_var(const std::string& name, std::span<const double> array);
void json_save_var(const std::string& name, std::span<const Value> array);
void json_save_var_bool(const std::string& name, double flag);
void json_save_var_color(const std::string& name, double color);
// "null" (quoted) for noone, otherwise as json_save_var.
void json_save_var_nullable(const std::string& name, const Value& value);
void json_save_array_bool(const std::string& name, std::span<const double> array);
// An entry of a multi-line array, on its own line.
void json_save_array_value(const Value& value);

void json_save_value(const Value& value);
void json_save_value(std::span<const double> array);
void json_save_value(std::span<const Value> array);
void json_save_array(std::span<const double> array, int count);
void json_save_array(std::span<const Value> array, int count);
void json_save_indent();

// Trims the text, writes it to the file in one piece and frees the buffer. False (and a log
// line naming the file) when the file could not be written.
bool json_save_done();
// Trims the text and hands its bytes over, writing nothing; frees the buffer.
std::vector<std::uint8_t> json_save_take();

// The 2-D point as [ x, y ]; the 3-D point as [ x, z, y ], z being the up axis in the files.
void json_save_var_point2D(const std::string& name, double x, double y);
void json_save_var_point3D(const std::string& name, double x, double y, double z);
inline void json_save_var_point2D(const std::string& name, const reals_at_least<2> auto& point) {
    json_save_var_point2D(name, point[0], point[1]);
}
inline void json_save_var_point3D(const std::string& name, const reals_at_least<3> auto& point) {
    json_save_var_point3D(name, point[0], point[1], point[2]);
}
