// What the host tells about the machine, for the log's start-up block.
#pragma once
#include <cstdint>
#include <string>

bool code_is_compiled();
std::string os_name();  // the kernel's name, such as "Linux"
double os_version();    // major x 65536 + minor of the kernel release
bool os_is_network_connected();
std::string os_get_language();  // two letters, from the locale
std::string os_get_region();    // two letters, from the locale
std::string environment_get_variable(const std::string& name);
// A new runtime map of system facts (GL strings when a context exists, CPU model), or -1.
int os_get_info();

// Bytes the machine can still give without swapping (MemAvailable of the memory information
// file); -1 when the file does not say.
std::int64_t memory_available();
// The file memory_available reads: /proc/meminfo, unless KELVORA_MEMINFO names another (tests
// point it at one of their own).
extern std::string memory_info_file;
