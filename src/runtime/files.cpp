/*
 * Finds the program's folders at startup and does its file work: whole-file reads and writes, text
 * files held open under number ids, folder listing and path splitting. A whole-file write goes to
 * a temporary beside the target, is synced, and is then renamed over it, so the old content stands
 * until the new is complete. Temporaries carry the process id in their name, which lets a later
 * run tell those of ended processes and remove them. A lock file in the save folder gives each
 * running window its own number, so paths_startup has to set that folder before a number is
 * claimed.
 */
#include "runtime/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

std::string working_directory = "./";
std::string game_save_id = "./";

namespace {

std::string with_slash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// Ids count up and are not given out again, so the id of a closed file finds nothing here.
std::map<int, std::FILE*> text_files;
int next_text_file = 1;

}  // namespace

// Both folders end in a slash, so a file name can be appended directly. KELVORA_HOME wins over the
// executable's own folder.
void paths_startup(const std::string& program_path) {
    std::error_code ec;
    if (const char* home = std::getenv("KELVORA_HOME"); home && *home) {
        working_directory = with_slash(fs::absolute(home, ec).string());
    } else {
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        // Made absolute before the chdir below, after which a relative program path would resolve
        // against another folder.
        if (ec) exe = fs::absolute(program_path, ec);
        working_directory = with_slash(exe.parent_path().string());
    }
    if (chdir(working_directory.c_str()) != 0) { /* the paths stay absolute either way */ }

    std::string data_home;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) data_home = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data_home = std::string(h) + "/.local/share";
    else data_home = "/tmp";
    // With XDG_DATA_HOME unset and HOME as /home/a this gives /home/a/.local/share/kelvora/.
    game_save_id = with_slash(data_home) + "kelvora/";
    directory_create(game_save_id);
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directory_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t file_modified_time(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // Whole nanoseconds: 2 s and 5 ns give 2000000005, so two writes within one second can still
    // differ.
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Device and inode are included so that a file replaced by a rename is noticed even where size and
// time agree.
FileStamp file_stamp(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {std::int64_t(st.st_dev), std::int64_t(st.st_ino), std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The answer comes from looking afterwards, not from the error code, so a folder that was already
// there counts as success.
bool directory_create(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return directory_exists(path);
}

bool directory_destroy(const std::string& path) {
    if (!directory_exists(path)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

bool file_delete(const std::string& path) {
    if (!file_exists(path)) return false;
    return std::remove(path.c_str()) == 0;
}

bool file_rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool file_read_all(const std::string& path, std::vector<std::uint8_t>& out) {
    // Not blocking, so that a pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // One block of the file's size; a file that grows meanwhile is read on.
    out.resize(std::size_t(st.st_size) + 1);
    std::size_t size = 0;
    bool ok = true;
    for (;;) {
        // The buffer starts one byte larger than the file, so a file of 100 bytes is read in one
        // call and the next, asking for the spare byte, returns 0 and ends the loop without
        // growing. Only a file that grew fills it; then it gains half its size, at least 65536
        // bytes.
        if (size == out.size()) out.resize(size + std::max<std::size_t>(size / 2, 65536));
        const ssize_t n = ::read(fd, out.data() + size, out.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        size += std::size_t(n);
    }
    ::close(fd);
    // After a read error the bytes read so far stay in out, though the result is false.
    out.resize(size);
    return ok;
}

bool file_read_text(const std::string& path, std::string& out) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

namespace {

// Writes that fail on purpose (tests): the count of writes still to go before one fails, 0 for none.
std::atomic<int> writes_before_failure{0};

// Counts down atomically, as several threads may write. After the exchange, left holds the value
// before the decrement: set to 3, two calls see 3 and 2 and pass, the third sees 1 and fails, and
// the count rests at 0.
bool write_fails_now() {
    int left = writes_before_failure.load();
    while (left > 0 && !writes_before_failure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

std::atomic<unsigned> temp_counter{0};

// A single write may take only part of the data, so it goes on from where the last one stopped; a
// signal merely repeats the call.
bool write_fully(int fd, const std::uint8_t* p, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t w = ::write(fd, p + done, size - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(w);
    }
    return true;
}

// A rename is an entry in the folder, so the folder itself is synced to make it last through a
// power loss. This is best effort: the caller hears of no failure.
void sync_folder(const std::string& path) {
    const std::string folder = filename_dir(path);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The process id and counter of a temporary's name after ".kvtmp"; false for any other name.
bool temp_suffix(const std::string& suffix, long& pid) {
    // "123_4" gives process 123; "_4", "123_", "12a_4" and "1_2_3" are refused.
    const std::size_t under = suffix.find('_');
    if (under == 0 || under == std::string::npos || under + 1 == suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (i != under && !std::isdigit(static_cast<unsigned char>(suffix[i]))) return false;
    // At most nine digits, so that stol cannot overflow and throw.
    if (under > 9) return false;
    pid = std::stol(suffix.substr(0, under));
    return true;
}

// The temporary's path beside target: the target's name and the suffix, the name cut short
// (on a whole character) where both together would pass the longest name its folder takes, so
// that a file whose own name is near that length still saves.
std::string temp_path(const std::string& target, const std::string& suffix) {
    // The temporary must share the target's folder, because a rename cannot cross file systems.
    const std::size_t slash = target.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    const long folder_most = ::pathconf(name_at > 0 ? target.substr(0, name_at).c_str() : ".", _PC_NAME_MAX);
    const std::size_t most = folder_most > 0 ? std::size_t(folder_most) : 255;
    // With a limit of 255, a name of 250 bytes and a suffix of 10, keep becomes 245. The loop then
    // steps back while the first byte cut off is a UTF-8 continuation byte, so no character is
    // split.
    std::size_t keep = target.size() - name_at;
    if (keep + suffix.size() > most && most > suffix.size()) {
        keep = most - suffix.size();
        while (keep > 1 && (static_cast<unsigned char>(target[name_at + keep]) & 0xC0) == 0x80) --keep;
    }
    return target.substr(0, name_at + keep) + suffix;
}

bool mode_forbids_write(const struct stat& st, const std::string& path) {
    if (!S_ISREG(st.st_mode)) return false;
    // Access checks let root write whatever the mode says, so for root the write bits themselves
    // are read: a file with none set counts as read-only.
    if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
    // Only EACCES counts; another cause, such as a read-only file system, is left for the write
    // itself to meet.
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool process_running(long pid) {
    // Zero and negative ids would address process groups in kill. Signal 0 sends nothing and only
    // tests, and EPERM means that the process exists under another user.
    if (pid <= 0) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// Follows links one step at a time instead of using realpath, so that a link to a file not yet
// made still yields the name to create. The limit of 40 steps ends a circle of links.
std::string file_write_target(const std::string& path) {
    std::string target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        // One byte more than the reported length: if readlink fills it all, the link changed
        // meanwhile and the text may be cut, so the link's own path is returned. Some file systems
        // report length 0, hence the 4096.
        std::vector<char> link(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1);
        ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || std::size_t(n) >= link.size()) return target;
        std::string next(link.data(), std::size_t(n));
        // A relative link counts from the folder it lies in: a/b pointing to c gives a/c.
        target = next[0] == '/' ? next : filename_path(target) + next;
    }
    return target;
}

std::string path_real(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return "";
    std::string out = real;
    std::free(real);
    return out;
}

// Compares text only, so both paths must already be resolved, as by path_real. The slash test
// keeps /a/bc out of /a/b; /a/b itself is not inside either. The root has its own case because it
// already ends in the slash.
bool path_inside(const std::string& real_folder, const std::string& real_path) {
    if (real_folder.empty() || real_path.empty()) return false;
    if (real_folder == "/") return real_path.size() > 1 && real_path[0] == '/';
    return real_path.size() > real_folder.size() + 1 && real_path.compare(0, real_folder.size(), real_folder) == 0 &&
           real_path[real_folder.size()] == '/';
}

bool file_read_only(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && mode_forbids_write(st, path);
}

void file_write_fail_at(int n) { writes_before_failure = n > 0 ? n : 0; }

// Does the part of a save that can run out of space, without touching the target. On success the
// caller holds a complete, synced temporary and must pass it to file_stage_commit or
// file_stage_discard; on failure none is left behind and out stays empty.
bool file_stage(const std::string& path, const void* data, std::size_t size, StagedFile& out, FileLink link) {
    out = {};
    if (path.empty()) return false;
    // Through a link to its file: the link stays, the file it names is replaced. Otherwise the
    // rename puts the file in the link's place.
    const std::string target = link == FileLink::follow ? file_write_target(path) : path;
    struct stat old;
    const bool found = (link == FileLink::follow ? stat(target.c_str(), &old) : lstat(target.c_str(), &old)) == 0;
    if (found && (S_ISDIR(old.st_mode) || mode_forbids_write(old, target))) return false;
    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name already in use, and only that error moves on to the next counter
    // value; any other ends the attempt.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temp_path(target, ".kvtmp" + std::to_string(getpid()) + "_" + std::to_string(temp_counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // A replaced file keeps who may read it, and its owner where we may set it.
    if (found && S_ISREG(old.st_mode)) {
        // The owner is set before the mode, since changing the owner can clear the set-id bits
        // that fchmod then restores.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* only the owner or root may give files away */ }
        ::fchmod(fd, old.st_mode & 07777);
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    bool ok = false;
    // ok stays false here even if the half is written, so the cleanup below runs as for a real
    // failure.
    if (write_fails_now()) write_fully(fd, p, size / 2);  // as a disk that fills part-way
    else ok = write_fully(fd, p, size);
    // Synced before the rename; otherwise a crash could leave the target's name on a file whose
    // data never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    out.target = target;
    out.temp = temp;
    return true;
}

// The rename swaps old for new in one step. The temporary's name is cleared either way, so a
// second commit returns false and a later discard does nothing.
bool file_stage_commit(StagedFile& f) {
    if (f.temp.empty()) return false;
    const bool ok = std::rename(f.temp.c_str(), f.target.c_str()) == 0;
    if (!ok) ::unlink(f.temp.c_str());
    else sync_folder(f.target);
    f.temp.clear();
    return ok;
}

void file_stage_discard(StagedFile& f) {
    if (!f.temp.empty()) ::unlink(f.temp.c_str());
    f.temp.clear();
}

bool file_write_all(const std::string& path, const void* data, std::size_t size, FileLink link) {
    StagedFile f;
    return file_stage(path, data, size, f, link) && file_stage_commit(f);
}

// Takes a bare name such as "save.kvtmp812_3", where 6 is the length of the marker and 812 the
// process. The last marker is used, as the target's own name may contain one.
bool file_is_leftover(const std::string& name) {
    const std::size_t at = name.rfind(".kvtmp");
    if (at == std::string::npos || at == 0) return false;
    long pid = 0;
    if (!temp_suffix(name.substr(at + 6), pid)) return false;
    // Ours while this process runs: a write on another thread may still be filling it.
    return pid != getpid() && !process_running(pid);
}

int file_leftovers_remove(const std::string& folder) {
    int removed = 0;
    for (const std::string& name : directory_list(folder, "*.kvtmp*")) {
        const std::string path = with_slash(folder) + name;
        struct stat st;
        // The pattern is only a first sieve; the full name check decides. lstat keeps links out,
        // so just regular files are removed.
        if (!file_is_leftover(name) || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

bool file_write_text(const std::string& path, const std::string& text) {
    return file_write_all(path, text.data(), text.size());
}

// Only the bytes are carried over, through memory, not the source's mode or times.
bool file_copy(const std::string& from, const std::string& to) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(from, bytes)) return false;
    return file_write_all(to, bytes.data(), bytes.size());
}

namespace {

// Opens, making it when missing, a file the program names itself: a link at the path goes
// first, so that nothing it names is written.
int open_own(const std::string& path, int flags) {
    flags |= O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0666);
    // O_NOFOLLOW makes a link at the path fail with ELOOP. The second open keeps the flag, so a
    // link put there in between fails as well.
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), flags, 0666);
    return fd;
}

// The mode is O_APPEND or O_TRUNC. Not blocking, so that opening a pipe without a reader fails
// instead of waiting.
int open_text(const std::string& path, int mode) {
    const int fd = open_own(path, O_WRONLY | O_NONBLOCK | mode);
    if (fd < 0) return -1;
    struct stat st;
    std::FILE* f = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, mode == O_APPEND ? "ab" : "wb") : nullptr;
    if (!f) {
        ::close(fd);
        return -1;
    }
    // From here the stream owns the descriptor, and file_text_close closes both.
    int id = next_text_file++;
    text_files[id] = f;
    return id;
}

}  // namespace

int file_text_open_append(const std::string& path) { return open_text(path, O_APPEND); }

int file_text_open_write(const std::string& path) { return open_text(path, O_TRUNC); }

// An unknown id is ignored. Text passes through the stream's buffer, so the last of it may reach
// the file only on closing.
void file_text_write_string(int file, const std::string& text) {
    auto it = text_files.find(file);
    if (it != text_files.end()) std::fwrite(text.data(), 1, text.size(), it->second);
}

void file_text_writeln(int file) { file_text_write_string(file, "\n"); }

void file_text_close(int file) {
    auto it = text_files.find(file);
    if (it == text_files.end()) return;
    std::fclose(it->second);
    text_files.erase(it);
}

namespace {

// The window's claim: a lock on one byte of a file in the save folder, held while the process
// runs, so the number of a window that ends, even by a crash, is free again.
struct WindowClaim {
    std::string folder;
    int number = 0, fd = -1;
};
WindowClaim window_claim;

constexpr int windows_most = 1000;

}  // namespace

// Window n holds byte n - 1: with windows 1 and 2 running, bytes 0 and 1 are locked and the next
// window gets 3; once window 1 ends, a new one gets 1. Asking again returns the same number unless
// the save folder has changed, which gives up the old claim first. If all bytes are taken the
// number stays 1.
int window_number_claim() {
    WindowClaim& c = window_claim;
    if (c.number > 0 && c.folder == game_save_id) return c.number;
    window_number_release();
    c.folder = game_save_id;
    c.number = 1;
    c.fd = open_own(game_save_id + "windows.lock", O_RDWR);
    // Without the file no other window can be told apart either: the plain names.
    if (c.fd < 0) return c.number;
    for (int n = 1; n <= windows_most; ++n) {
        // Zeroed because this kind of lock requires l_pid to be 0. It belongs to the open file, so
        // the descriptor must stay open for as long as the claim holds.
        struct flock byte {};
        byte.l_type = F_WRLCK;
        byte.l_whence = SEEK_SET;
        byte.l_start = n - 1;
        byte.l_len = 1;
        if (::fcntl(c.fd, F_OFD_SETLK, &byte) == 0) {
            c.number = n;
            break;
        }
    }
    return c.number;
}

int window_number() { return window_claim.number > 0 ? window_claim.number : 1; }

// For window 3, "log.txt" becomes "log3.txt", "a.tar.gz" becomes "a3.tar.gz" and "log" becomes
// "log3". The first dot of the whole string counts, so this takes a bare file name.
std::string window_name(const std::string& name) {
    const int n = window_number();
    if (n == 1) return name;
    const std::size_t dot = name.find('.');
    const std::string number = std::to_string(n);
    return dot == std::string::npos ? name + number : name.substr(0, dot) + number + name.substr(dot);
}

// Closing the descriptor lets go of the lock, and the reset makes window_number answer 1 again.
void window_number_release() {
    WindowClaim& c = window_claim;
    if (c.fd >= 0) ::close(c.fd);
    c = {};
}

// Names come without their folder and include subfolders and links. They are sorted because
// readdir gives no set order; a folder that cannot be opened gives an empty list.
std::vector<std::string> directory_list(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string filename_name(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string filename_path(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string filename_dir(const std::string& path) {
    std::string folder = filename_path(path);
    if (!folder.empty()) folder.pop_back();
    return folder;
}

// The extension keeps its dot: "a.tar.gz" gives ".gz". Only the name is searched, so a dot in a
// folder is not taken for one.
std::string filename_ext(const std::string& path) {
    std::string name = filename_name(path);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// ext must bring its own dot: "a.b/c.txt" with ".png" gives "a.b/c.png". A name without an
// extension just has it appended.
std::string filename_change_ext(const std::string& path, const std::string& ext) {
    std::string name = filename_name(path);
    std::size_t dot = name.find_last_of('.');
    std::string dir = filename_path(path);
    return dir + (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}
