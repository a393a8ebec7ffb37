// Byte buffers referred to by whole-number ids. A call on -1 or a deleted buffer does nothing
// and gives 0; reads and peeks outside the buffer's bytes give 0 and touch nothing.
#pragma once
#include <string_view>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/value.h"

enum BufferKind { buffer_fixed = 0, buffer_grow = 1 };

enum BufferType {
    buffer_u8 = 1,
    buffer_s8 = 2,
    buffer_u16 = 3,
    buffer_s16 = 4,
    buffer_u32 = 5,
    buffer_s32 = 6,
    buffer_f16 = 7,
    buffer_f32 = 8,
    buffer_f64 = 9,
    buffer_bool = 10,
    buffer_string = 11,  // zero-terminated
    buffer_u64 = 12,
    buffer_text = 13,  // no terminator
};

enum BufferSeek { buffer_seek_start = 0, buffer_seek_relative = 1, buffer_seek_end = 2 };

int buffer_create(int size, int kind, int alignment = 1);
void buffer_delete(int buffer);
bool buffer_exists(int buffer);
// Writes at the position and moves past it; a fixed buffer drops a value that does not fit,
// a growing one doubles its size (new bytes zero) until the value fits.
void buffer_write(int buffer, int type, const Value& value);
// Writes the bytes as they are at the position, as buffer_write of a text does, without making
// a value of them first.
void buffer_write_bytes(int buffer, std::string_view bytes);
Value buffer_read(int buffer, int type);
Value buffer_peek(int buffer, int offset, int type);
void buffer_poke(int buffer, int offset, int type, const Value& value);
void buffer_seek(int buffer, int base, int offset);  // never below 0
int buffer_tell(int buffer);
int buffer_get_size(int buffer);
void buffer_resize(int buffer, int size);
int buffer_sizeof(int type);

// Loads a whole file into a new growing buffer positioned at 0; -1 when it cannot be read.
int buffer_load(const std::string& path);
// Writes the buffer's bytes (all of them) to the file; true when they all reached it.
bool buffer_save(int buffer, const std::string& path);
bool buffer_save_ext(int buffer, const std::string& path, int offset, int size);

// Direct access for code that moves many bytes (images, parsers); null for a bad id.
std::vector<std::uint8_t>* buffer_bytes(int buffer);
int buffer_create_from(std::vector<std::uint8_t> bytes);
std::size_t buffer_count();
