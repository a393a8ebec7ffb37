/*
 * Passes buffer loads and saves straight to the runtime, while the existence checks answer false
 * for an empty path without asking it.
 */
#include "app/file_lib.h"

#include "runtime/buffers.h"
#include "runtime/files.h"

bool file_copy_temp = false;

int buffer_load_lib(const std::string& path) { return buffer_load(path); }

bool buffer_save_lib(int buffer, const std::string& path) { return buffer_save(buffer, path); }

bool file_exists_lib(const std::string& path) { return !path.empty() && file_exists(path); }
bool directory_exists_lib(const std::string& path) { return !path.empty() && directory_exists(path); }
