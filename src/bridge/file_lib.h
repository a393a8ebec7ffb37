// The bridge to Data/file.so and Data/window.so: binding at start-up and one wrapper per
// library function. After lib_startup, file tests, copies, renames, deletions and folder work
// go through these wrappers, and the JSON files are read and written through the buffer ones.
#pragma once
#include <string>

#include "runtime/scripts.h"

bool lib_startup();

bool file_exists_lib(const std::string& path);
bool directory_exists_lib(const std::string& path);
double file_copy_lib(const std::string& source, const std::string& target);
double file_rename_lib(const std::string& source, const std::string& target);
double file_delete_lib(const std::string& path);
double directory_create_lib(const std::string& path);
double directory_delete_lib(const std::string& path);
double json_file_convert_unicode(const std::string& source, const std::string& target);
double open_url(const std::string& address);
// open_url as a script: its one argument is the address (anything but a text opens nothing).
extern const ScriptRef script_open_url;
double window_maximize();
double window_set_focus();

// Loads a file into a new buffer; -1 when it cannot be read.
int buffer_load_lib(const std::string& path);
// Saves the whole buffer to the file; true only when the file then holds the bytes.
bool buffer_save_lib(int buffer, const std::string& path);

// Program-wide state of the binding: set once both libraries were found.
extern bool file_copy_temp;
// Ids of the bound library functions; -1 while unbound (the wrappers then use the runtime's
// own file calls).
extern double lib_file_rename, lib_file_copy, lib_file_delete, lib_file_exists, lib_directory_create,
    lib_directory_delete, lib_directory_exists, lib_open_url, lib_json_file_convert_unicode,
    lib_window_maximize, lib_window_set_focus;
// Forgets the binding (tests start each case unbound).
void lib_reset();
