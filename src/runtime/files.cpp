#include "runtime/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

namespace fs = std::filesystem;

std::string working_directory = "./";
std::string game_save_id = "./";

namespace {

std::string with_slash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::map<int, std::FILE*> text_files;
int next_text_file = 1;

}  // namespace

void paths_startup(const std::string& program_path) {
    std::error_code ec;
    if (const char* home = std::getenv("KELVORA_HOME"); home && *home) {
        working_directory = with_slash(fs::absolute(home, ec).string());
    } else {
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        if (ec) exe = fs::absolute(program_path, ec);
        working_directory = with_slash(exe.parent_path().string());
    }
    if (chdir(working_directory.c_str()) != 0) { /* the paths stay absolute either way */ }

    std::string data_home;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) data_home = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data_home = std::string(h) + "/.local/share";
    else data_home = "/tmp";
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
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

FileStamp file_stamp(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {std::int64_t(st.st_dev), std::int64_t(st.st_ino), std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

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
    if (!file_exists(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool file_read_text(const std::string& path, std::string& out) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool file_write_all(const std::string& path, const void* data, std::size_t size) {
    if (directory_exists(path)) return false;
    // Backups are written on a thread of their own.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string tmp = path + ".tmp" + std::to_string(rng() % 1000000000ULL);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    bool ok = true;
    while (done < size) {
        ssize_t w = ::write(fd, p + done, size - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += std::size_t(w);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool file_write_text(const std::string& path, const std::string& text) {
    return file_write_all(path, text.data(), text.size());
}

bool file_copy(const std::string& from, const std::string& to) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(from, bytes)) return false;
    return file_write_all(to, bytes.data(), bytes.size());
}

int file_text_open_append(const std::string& path) {
    if (directory_exists(path)) return -1;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return -1;
    int id = next_text_file++;
    text_files[id] = f;
    return id;
}

int file_text_open_write(const std::string& path) {
    if (directory_exists(path)) return -1;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return -1;
    int id = next_text_file++;
    text_files[id] = f;
    return id;
}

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

std::string filename_ext(const std::string& path) {
    std::string name = filename_name(path);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string filename_change_ext(const std::string& path, const std::string& ext) {
    std::string name = filename_name(path);
    std::size_t dot = name.find_last_of('.');
    std::string dir = filename_path(path);
    return dir + (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}
