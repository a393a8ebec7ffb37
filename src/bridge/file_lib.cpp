/*
 * Binds functions of two shared libraries and routes the program's file and folder work through
 * them. lib_startup fills the ids; the file and folder wrappers then test their own id, calling
 * the library when it is 0 or more and the runtime's equivalent while it is -1. Library results
 * come back as numbers, so success is read as above 0.5. Buffer loads and saves sit on top of the
 * copy and delete wrappers and, once file_copy_temp is set, pass through one temporary file. The
 * open_url and window functions have no runtime fallback, so they need lib_startup to have run.
 */
#include "bridge/file_lib.h"

#include <cstdint>
#include <vector>

#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/shell_state.h"
#include "extlib/text_encoding.h"
#include "runtime/buffers.h"
#include "runtime/dialogs.h"
#include "runtime/external.h"
#include "runtime/files.h"
#include "runtime/window.h"

// Chooses the route of buffer_load_lib and buffer_save_lib: false reads and writes the path
// directly, true goes through the temporary file.
bool file_copy_temp = false;

double lib_file_rename = -1, lib_file_copy = -1, lib_file_delete = -1, lib_file_exists = -1,
       lib_directory_create = -1, lib_directory_delete = -1, lib_directory_exists = -1, lib_open_url = -1,
       lib_json_file_convert_unicode = -1, lib_window_maximize = -1, lib_window_set_focus = -1;

namespace {

// Until lib_startup has bound a function, its wrapper uses the runtime's own file calls.
bool bound(double id) { return id >= 0; }

// Gives a fallback's bool the same form as a library result, so callers can test either against
// 0.5.
double real(bool b) { return b ? 1 : 0; }

// One path per window name, shared by loads and saves, so its content lasts only until the next
// buffer call.
std::string temp_file() { return game_save_id + window_name("tmp.file"); }

}  // namespace

// Both files are looked for before the first external_define, so a missing window library also
// leaves the file functions unbound and file_copy_temp unchanged. The false then comes from
// missing_file, which has already told the user.
bool lib_startup() {
    log("External library init");
    const std::string file_library = "Data/file.so", window_library = "Data/window.so";
    if (!file_exists(working_directory + file_library)) return missing_file(file_library);
    if (!file_exists(working_directory + window_library)) return missing_file(window_library);

    log("External library", file_library);
    file_copy_temp = true;
    const std::string file_path = working_directory + file_library;
    lib_file_rename = external_define(file_path, "file_rename", dll_cdecl, ty_real, 2, ty_string, ty_string);
    lib_file_copy = external_define(file_path, "file_copy", dll_cdecl, ty_real, 2, ty_string, ty_string);
    lib_file_delete = external_define(file_path, "file_delete", dll_cdecl, ty_real, 1, ty_string);
    lib_file_exists = external_define(file_path, "file_exists", dll_cdecl, ty_real, 1, ty_string);
    lib_directory_create = external_define(file_path, "directory_create", dll_cdecl, ty_real, 1, ty_string);
    lib_directory_delete = external_define(file_path, "directory_delete", dll_cdecl, ty_real, 1, ty_string);
    lib_directory_exists = external_define(file_path, "directory_exists", dll_cdecl, ty_real, 1, ty_string);
    lib_open_url = external_define(file_path, "open_url", dll_cdecl, ty_real, 1, ty_string);
    lib_json_file_convert_unicode =
        external_define(file_path, "json_file_convert_unicode", dll_cdecl, ty_real, 2, ty_string, ty_string);

    log("External library", window_library);
    const std::string window_path = working_directory + window_library;
    lib_window_maximize = external_define(window_path, "window_maximize", dll_cdecl, ty_real, 1, ty_string);
    lib_window_set_focus = external_define(window_path, "window_set_focus", dll_cdecl, ty_real, 1, ty_string);

    // Asked last because open_url needs the id bound above. app_shell() is tested first since it
    // is null until the application record exists.
    if (app_shell() && app_shell()->startup_last_crash &&
        show_question("Do you want to report the crash now via the Orrelan forums? In your bug report, provide "
                      "instructions on how to recreate the bug and upload the log contents. If the issue concerns "
                      "a specific model, upload its contents as a .zip."))
        open_url(game_save_id + window_name("log_previous.txt"));
    return true;
}

// Only the ids are forgotten; nothing is unloaded here. file_copy_temp is cleared with them so
// that buffer calls go straight to the path again.
void lib_reset() {
    file_copy_temp = false;
    lib_file_rename = lib_file_copy = lib_file_delete = lib_file_exists = lib_directory_create =
        lib_directory_delete = lib_directory_exists = lib_open_url = lib_json_file_convert_unicode =
            lib_window_maximize = lib_window_set_focus = -1;
}

// An empty path is answered here and reaches neither the library nor the runtime.
bool file_exists_lib(const std::string& path) {
    if (path.empty()) return false;
    if (!bound(lib_file_exists)) return file_exists(path);
    return external_call(lib_file_exists, path) > 0.5;
}

bool directory_exists_lib(const std::string& path) {
    if (path.empty()) return false;
    if (!bound(lib_directory_exists)) return directory_exists(path);
    return external_call(lib_directory_exists, path) > 0.5;
}

// Copying a path onto itself gives 0, which a caller testing for above 0.5 takes as a failed copy.
// The comparison is of the text alone: "a/b" and "a/./b" count as different paths.
double file_copy_lib(const std::string& source, const std::string& target) {
    if (source == target) return 0;
    if (!bound(lib_file_copy)) return real(file_copy(source, target));
    return external_call(lib_file_copy, source, target);
}

// An empty source gives 0 like an equal pair does, but an empty target is passed on.
double file_rename_lib(const std::string& source, const std::string& target) {
    if (source.empty() || source == target) return 0;
    if (!bound(lib_file_rename)) return real(file_rename(source, target));
    return external_call(lib_file_rename, source, target);
}

double file_delete_lib(const std::string& path) {
    if (!bound(lib_file_delete)) return real(file_delete(path));
    return external_call(lib_file_delete, path);
}

double directory_create_lib(const std::string& path) {
    if (!bound(lib_directory_create)) return real(directory_create(path));
    return external_call(lib_directory_create, path);
}

double directory_delete_lib(const std::string& path) {
    if (!bound(lib_directory_delete)) return real(directory_destroy(path));
    return external_call(lib_directory_delete, path);
}

// Unbound, the conversion happens here: the whole source is read into memory, turned into UTF-8
// and written as the target.
double json_file_convert_unicode(const std::string& source, const std::string& target) {
    if (bound(lib_json_file_convert_unicode)) return external_call(lib_json_file_convert_unicode, source, target);
    // Read first: source and target may be the same file.
    std::vector<std::uint8_t> bytes;
    bool read = file_read_all(source, bytes);
    // Runs before the read is tested, so a failed read also removes an earlier target.
    file_delete(target);
    if (!read) return 0;
    return real(file_write_text(target, text_encoding::to_utf8(bytes)));
}

// The result is 0 whatever the library answers, so it says nothing about whether the address
// opened.
double open_url(const std::string& address) {
    log("Open URL", address);
    external_call(lib_open_url, address);
    return 0;
}

namespace {
Value run_open_url(const ScriptArgs& args) { return open_url(args[0].is_text() ? args[0].str() : std::string()); }
}  // namespace

// constinit has the reference set up at compile time, so other static initialisers can already use
// it.
constinit const ScriptRef script_open_url{"open_url", &run_open_url};

double window_maximize() { return external_call(lib_window_maximize, window_handle()); }

double window_set_focus() { return external_call(lib_window_set_focus, window_handle()); }

// With file_copy_temp set, the file is copied to the temporary path and the buffer is loaded from
// that copy, leaving the original unopened by buffer_load.
int buffer_load_lib(const std::string& path) {
    if (!file_copy_temp) return buffer_load(path);
    const std::string temp = temp_file();
    file_delete_lib(temp);
    // Only a fresh copy may be read, never a tmp.file left by an earlier load.
    if (file_copy_lib(path, temp) <= 0.5) return -1;
    return buffer_load(temp);
}

// The reverse of the load: the buffer is written to the temporary file first, then copied over the
// path.
bool buffer_save_lib(int buffer, const std::string& path) {
    if (!file_copy_temp) return buffer_save(buffer, path);
    const std::string temp = temp_file();
    file_delete_lib(temp);
    // Leaving here keeps the file at path as it was, since the copy has not begun.
    if (!buffer_save(buffer, temp)) return false;
    return file_copy_lib(temp, path) > 0.5;
}
