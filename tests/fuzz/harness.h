// What the fuzz targets share: a program folder and save folder of their own, the application
// record as the start-up leaves it for the readers, a count of everything a reader can leave
// behind, and the check that stops the run when an invariant breaks.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/records.h"

// Ends the run with the message when an invariant does not hold, so that libFuzzer keeps the
// input that broke it.
#define FUZZ_REQUIRE(holds) fuzz_require(holds, #holds, __FILE__, __LINE__)
void fuzz_require(bool holds, const char* what, const char* file, int line);

// A temporary program folder holding a copy of the shipped data/ and a save folder, made once;
// boxes and dialogs take no answers and never wait. Gives the program folder, ending in "/".
std::string fuzz_environment();
// Each input starts with an empty log, so that a long run does not fill the disk, and with no
// copies of unreadable files that earlier inputs left.
void fuzz_input_start();

// The environment and the application record as the readers find it (support/app_record.h);
// gives the program folder.
std::string fuzz_app_startup();
// That, and the English texts, the language hook of the settings, the themes and the shipped
// scenery list, as the start-up has them before it reads the settings.
std::string fuzz_interface_startup();

// Writes the bytes as they are (no flush to the disk: the files live for one input).
void fuzz_write(const std::string& path, const void* data, std::size_t size);
void fuzz_write(const std::string& path, const std::string& text);
std::string fuzz_read(const std::string& path);

// Everything a reader makes that must go again: live records of each type, runtime lists and
// maps, sprites and vertex buffers.
struct Census {
    std::array<int, record_type_count> records{};
    std::size_t lists = 0, maps = 0;
    int sprites = 0, vbuffers = 0;
    bool operator==(const Census&) const = default;
};
Census census();
// Stops the run, naming what differs, unless nothing was made or lost since expected.
#define FUZZ_REQUIRE_CENSUS(expected) fuzz_require_census(expected, __FILE__, __LINE__)
void fuzz_require_census(const Census& expected, const char* file, int line);

// Whether two texts of the JSON writer say the same. A number a hair above a whole one is written
// with two decimals ("3.00") and a small negative one as "-0"; read back, they are written "3"
// and "0": the two forms count as one.
bool same_written(const std::string& a, const std::string& b);
