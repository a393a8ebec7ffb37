// Data/file.so: file operations the program binds at start-up. Every function takes UTF-8
// paths and returns a real; a null argument is a failure. Self-contained: it is loaded with
// dlopen and uses nothing of the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "text_encoding.h"

namespace {

bool is_file(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool write_fully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t w = ::write(fd, data, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        size -= std::size_t(w);
    }
    return true;
}

bool read_whole(const char* path, std::vector<std::uint8_t>& out) {
    if (!is_file(path)) return false;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ok;
}

std::string parent_folder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new empty file beside the target; its descriptor, or -1.
int open_temporary(const std::string& target, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".kvtmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes the bytes to a temporary file beside the target, flushes it to the disk and renames it
// over the target, so a failure leaves the old target whole. Every file the program copies to is
// one it names itself: a link there is replaced, never written through. A replaced file keeps
// its mode, and its owner where the process may set it.
bool write_replacing(const char* target, const std::uint8_t* data, std::size_t size) {
    if (!target || !*target) return false;
    struct stat old;
    const bool found = ::lstat(target, &old) == 0;
    if (found && S_ISDIR(old.st_mode)) return false;
    std::string temp;
    int fd = open_temporary(target, temp);
    if (fd < 0) return false;
    if (found && S_ISREG(old.st_mode)) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* only the owner or root may give files away */ }
        ::fchmod(fd, old.st_mode & 07777);
    }
    bool ok = write_fully(fd, data, size);
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), target) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    int dir = ::open(parent_folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool copy_replacing(const char* source, const char* target) {
    std::vector<std::uint8_t> bytes;
    if (!read_whole(source, bytes)) return false;
    return write_replacing(target, bytes.data(), bytes.size());
}

}  // namespace

extern "C" {

double file_exists(const char* path) { return is_file(path) ? 1 : 0; }

double directory_exists(const char* path) { return is_directory(path) ? 1 : 0; }

double file_copy(const char* source, const char* target) { return copy_replacing(source, target) ? 1 : 0; }

double file_rename(const char* source, const char* target) {
    if (!source || !target || !*source || !*target) return 0;
    if (std::rename(source, target) == 0) return 1;
    // Another file system: copy safely, then remove the source.
    if (errno == EXDEV && copy_replacing(source, target)) return ::unlink(source) == 0 ? 1 : 0;
    return 0;
}

double file_delete(const char* path) {
    if (!path || !*path || is_directory(path)) return 0;
    return ::unlink(path) == 0 ? 1 : 0;
}

double directory_create(const char* path) {
    if (!path || !*path) return 0;
    if (::mkdir(path, 0777) != 0 && errno != EEXIST) return 0;
    return is_directory(path) ? 1 : 0;
}

double directory_delete(const char* path) {
    if (!is_directory(path)) return 0;
    // remove_all does not follow links, so nothing outside the folder goes.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec && !is_directory(path) ? 1 : 0;
}

double open_url(const char* address) {
    if (!address || !*address) return 0;
    // Built before forking: only exec and _exit run in the child.
    std::string target = address;
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};
    pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        // The grandchild runs the opener; the child ends at once so nothing is left to reap.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
            // The opener and the browser it starts get none of ours: a library's socket (the news
            // connection) would otherwise live on in them after the program ends.
            if (::close_range(3, ~0U, 0) != 0)
                for (int fd = 3; fd < 1024; ++fd) ::close(fd);
            execvp(program, argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
}

double json_file_convert_unicode(const char* source, const char* target) {
    if (!source || !target || !*target) return 0;
    // Read first: source and target may be the same file.
    std::vector<std::uint8_t> in;
    bool read = read_whole(source, in);
    if (!is_directory(target)) ::unlink(target);
    if (!read) return 0;
    std::string out = text_encoding::to_utf8(in);
    return write_replacing(target, reinterpret_cast<const std::uint8_t*>(out.data()), out.size()) ? 1 : 0;
}

}  // extern "C"
