// Readers and writers of the current byte buffer, in both byte orders.
// Little-endian is the buffer's own order; the _be members compose big-endian values byte by
// byte. Reads beyond the buffer's bytes give 0 and touch nothing. Strings are moved as their
// UTF-8 bytes: the writers write the bytes, the counts count bytes, the readers return bytes.
#pragma once
#include <string>

// The buffer the JSON reader and writer and the alpha reader work on.
extern int buffer_current;

double buffer_read_byte();      // u8
double buffer_read_short();     // s16
double buffer_read_short_be();  // u16, big-endian
double buffer_read_int();       // s32
double buffer_read_int_uns();   // u32
double buffer_read_int_be();    // u32, big-endian
double buffer_read_long_be();   // u64, big-endian, as the nearest real
double buffer_read_float();
double buffer_read_float_be();
double buffer_read_double();
double buffer_read_double_be();
// A count (s32, or big-endian u16) and that many bytes; the count stops at the buffer's end.
std::string buffer_read_string_int();
std::string buffer_read_string_short_be();
// Pixels of four bytes (red, green, blue, alpha), rows of `width` pixels; the position stays.
double buffer_read_color(double x, double y, double width);
double buffer_read_alpha(double x, double y, double width);

void buffer_write_byte(double value);   // low 8 bits
void buffer_write_short(double value);  // low 16 bits
void buffer_write_int(double value);    // low 32 bits
void buffer_write_double(double value);
void buffer_write_float_be(double value);
void buffer_write_double_be(double value);
void buffer_write_string(const std::string& text);      // the bytes, no count, no terminator
void buffer_write_string_int(const std::string& text);  // s32 count of bytes, then the bytes

// True when the position is at or past the buffer's size.
bool buffer_is_eof();
// Moves the position by count bytes (never below 0).
void buffer_skip(double count);
