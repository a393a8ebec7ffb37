// Files and folders of the host system. Paths are "/" paths; folder paths end in "/".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program's folder (or KELVORA_HOME), ending in "/".
extern std::string working_directory;
// The per-user save folder, $XDG_DATA_HOME/kelvora/ (default ~/.local/share/kelvora/).
extern std::string game_save_id;
// Sets both from the program's location and the environment and makes the save folder.
void paths_startup(const std::string& program_path);

bool file_exists(const std::string& path);  // a regular file
bool directory_exists(const std::string& path);
bool directory_create(const std::string& path);  // with missing parents
bool directory_destroy(const std::string& path);  // with its contents
bool file_delete(const std::string& path);
bool file_rename(const std::string& from, const std::string& to);
bool file_copy(const std::string& from, const std::string& to);  // never truncates the target on failure
// When the regular file was last modified, in nanoseconds since 1970; -1 when there is none.
std::int64_t file_modified_time(const std::string& path);
// What tells one version of a file from another: its device, inode, size and modification
// time. A file written through file_write_all gets a new inode even within one clock tick.
struct FileStamp {
    std::int64_t device = -1, inode = -1, size = -1, modified = -1;
    bool valid() const { return inode >= 0; }
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file; an invalid one when there is none.
FileStamp file_stamp(const std::string& path);

bool file_read_all(const std::string& path, std::vector<std::uint8_t>& out);
bool file_read_text(const std::string& path, std::string& out);
// What a write does with a symlink at its path. A file the program names itself replaces the
// link, so that a link planted in a folder never leads a write anywhere else; a file the user
// chose is written through its link, which stays.
enum class FileLink { replace, follow };
// A regular file whose mode does not let this process write it: the user's sign that it is
// to be left alone. Root, whom no mode stops, goes by the write bits alone.
bool file_read_only(const std::string& path);
// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, so a failed write leaves the old file whole. True when the bytes reached the disk.
// A replaced file keeps its mode, and its owner where the process may set it; a read-only file
// is never replaced (a rename would need only the folder's leave).
bool file_write_all(const std::string& path, const void* data, std::size_t size, FileLink link = FileLink::replace);
// A file written whole beside its target ("<target>.kvtmp<pid>_<n>") but not yet in place, so
// that several files can be moved into place together once all of them are written.
struct StagedFile {
    std::string target, temp;  // target: the path, or where its link leads; temp: "" once moved or dropped
};
bool file_stage(const std::string& path, const void* data, std::size_t size, StagedFile& out,
                FileLink link = FileLink::replace);
// Moves the temporary over its target; on failure the temporary goes and the target stays.
bool file_stage_commit(StagedFile& f);
void file_stage_discard(StagedFile& f);
// Where a write to the path lands: the file a chain of symlinks ends at, else the path itself.
std::string file_write_target(const std::string& path);
// The absolute path without links, "." or ".."; "" when it does not exist.
std::string path_real(const std::string& path);
// Whether a real path lies below a real folder (not the folder itself).
bool path_inside(const std::string& real_folder, const std::string& real_path);
// A temporary of these writers whose process has ended ("*.kvtmp<pid>_<n>"): nothing will
// finish it. Those of this process are never leftovers, another thread may be writing them.
bool file_is_leftover(const std::string& name);
// Removes the leftover temporaries in the folder (not below it); how many went.
int file_leftovers_remove(const std::string& folder);
// Tests: the nth write from now stops half-way as on a full disk (0: none fails).
void file_write_fail_at(int n);
bool file_write_text(const std::string& path, const std::string& text);

// Several windows of the program may run at once. Each claims the lowest number that no running
// window holds (1 for the first) and names the files that it alone writes in the save folder
// with it: the first window's names are the plain ones.
int window_number_claim();
int window_number();  // 1 until one is claimed
// The name as this window writes it: "tmp.file" for the first, "tmp2.file" for the second.
std::string window_name(const std::string& name);
// Tests: gives the number back, as an ended process does.
void window_number_release();

// Text files (the log), opened for appending or anew: -1 when the file cannot be opened. A
// symlink at the path is replaced by the file.
int file_text_open_append(const std::string& path);
int file_text_open_write(const std::string& path);
void file_text_write_string(int file, const std::string& text);
void file_text_writeln(int file);
void file_text_close(int file);

// Names of the entries of a folder matching a glob pattern such as "*.kvlanguage", sorted.
std::vector<std::string> directory_list(const std::string& folder, const std::string& pattern);

std::string filename_name(const std::string& path);  // "a/b.png" -> "b.png"
std::string filename_path(const std::string& path);  // "a/b.png" -> "a/"
std::string filename_dir(const std::string& path);   // "a/b.png" -> "a"
std::string filename_ext(const std::string& path);   // "a/b.png" -> ".png"
std::string filename_change_ext(const std::string& path, const std::string& ext);
