/*
 * Moves numbers, strings and pixels in and out of the buffer that the global buffer_current names,
 * so that must be set before a call. Little-endian calls pass one typed read or write to the
 * runtime; big-endian ones are built from single-byte calls. Both kinds work at the buffer's
 * position, while the pixel readers work out an offset and peek there.
 */
#include "util/buffer_io.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/buffers.h"

int buffer_current = -1;

namespace {

double read(int type) { return buffer_read(buffer_current, type).real(); }

void write(int type, double value) { buffer_write(buffer_current, type, Value(value)); }

// The bytes of a value taken most significant first, whatever order the buffer keeps.
template <class T>
T read_be() {
    std::uint8_t bytes[sizeof(T)];
    // Filled from the last index down, so the first byte read lands where a little-endian machine
    // keeps its most significant byte.
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[sizeof(T) - 1 - i] = std::uint8_t(buffer_read_byte());
    T v;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

template <class T>
void write_be(T v) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    // The test comes before the decrement, so the unsigned index ends at 0 and does not wrap.
    for (std::size_t i = sizeof(T); i-- > 0;) buffer_write_byte(bytes[i]);
}

std::string read_bytes(double count) {
    int size = buffer_get_size(buffer_current), pos = buffer_tell(buffer_current);
    double left = double(std::max(size - pos, 0));
    // Written as a negation so that not-a-number leaves here too, before the conversion to size_t.
    if (!(count > 0)) return {};
    // A count of 10 with 4 bytes left reads 4, which also keeps a huge count from reserving
    // memory.
    std::size_t n = std::size_t(std::min(std::trunc(count), left));
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out += char(std::uint8_t(buffer_read_byte()));
    return out;
}

// Rounded to the nearest single, beyond its range to an infinity (no out-of-range conversion).
float to_single(double v) {
    constexpr double overflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    if (std::fabs(v) >= overflow) return v < 0 ? -INFINITY : INFINITY;
    // Between FLT_MAX and the overflow bound the nearest single is still FLT_MAX.
    if (std::fabs(v) > double(FLT_MAX)) return v < 0 ? -FLT_MAX : FLT_MAX;
    return float(v);
}

// Byte offset of a pixel's first byte; -1 when it lies outside any buffer.
int pixel_offset(double x, double y, double width) {
    // Pixel (2, 1) in rows of 10 starts at (2 + 1 * 10) * 4 = 48.
    double o = (std::trunc(x) + std::trunc(y) * std::trunc(width)) * 4;
    // The upper limit leaves room for the callers' o + 3 within an int.
    return std::isfinite(o) && o >= 0 && o <= 2147483640.0 ? int(o) : -1;
}

double peek(int offset) {
    return offset < 0 ? 0 : buffer_peek(buffer_current, offset, buffer_u8).real();
}

}  // namespace

double buffer_read_byte() { return read(buffer_u8); }
double buffer_read_short() { return read(buffer_s16); }
double buffer_read_int() { return read(buffer_s32); }
double buffer_read_int_uns() { return read(buffer_u32); }
double buffer_read_float() { return read(buffer_f32); }
double buffer_read_double() { return read(buffer_f64); }

double buffer_read_short_be() {
    // Read in a statement of its own, as the operands of + have no fixed order; bytes 1 and 2 give
    // 258.
    double b0 = buffer_read_byte();
    return b0 * 256 + buffer_read_byte();
}

double buffer_read_int_be() {
    double v = 0;
    for (int i = 0; i < 4; ++i) v = v * 256 + buffer_read_byte();
    return v;
}

double buffer_read_long_be() {
    // The high half must be read first, hence the variable.
    double high = buffer_read_int_be();
    return high * 4294967296.0 + buffer_read_int_be();
}

double buffer_read_float_be() { return double(read_be<float>()); }
double buffer_read_double_be() { return read_be<double>(); }

std::string buffer_read_string_int() { return read_bytes(buffer_read_int()); }
std::string buffer_read_string_short_be() { return read_bytes(buffer_read_short_be()); }

double buffer_read_color(double x, double y, double width) {
    int o = pixel_offset(x, y, width);
    if (o < 0) return 0;
    return peek(o) + peek(o + 1) * 256 + peek(o + 2) * 65536;
}

double buffer_read_alpha(double x, double y, double width) {
    int o = pixel_offset(x, y, width);
    return o < 0 ? 0 : peek(o + 3) / 255;
}

void buffer_write_byte(double value) { write(buffer_u8, value); }
void buffer_write_short(double value) { write(buffer_u16, value); }
void buffer_write_int(double value) { write(buffer_s32, value); }
void buffer_write_double(double value) { write(buffer_f64, value); }

void buffer_write_float_be(double value) { write_be(to_single(value)); }

void buffer_write_double_be(double value) { write_be(value); }

void buffer_write_string(const std::string& text) {
    buffer_write(buffer_current, buffer_text, Value(text));
}

void buffer_write_string_int(const std::string& text) {
    buffer_write_int(double(text.size()));
    buffer_write_string(text);
}

bool buffer_is_eof() { return buffer_tell(buffer_current) >= buffer_get_size(buffer_current); }

void buffer_skip(double count) {
    // The clamp would let not-a-number through to the int conversion, which has no defined result
    // for it.
    if (std::isnan(count)) return;
    double c = std::clamp(std::trunc(count), -2147483647.0, 2147483647.0);
    buffer_seek(buffer_current, buffer_seek_relative, int(c));
}
