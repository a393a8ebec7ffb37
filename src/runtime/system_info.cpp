/*
 * Asks the kernel, the C library, the environment and /proc for facts about the machine. Where a
 * source fails, the answer is a fixed fallback such as "Linux", 0 or -1, not an error. Language
 * and region are both cut from one locale name, while os_get_info gathers GL and processor facts
 * into a new map that passes to the caller.
 */
#include "runtime/system_info.h"

#include <epoxy/gl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "runtime/containers.h"
#include "runtime/window.h"

bool code_is_compiled() { return true; }

std::string os_name() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return u.sysname;
}

double os_version() {
    utsname u{};
    if (uname(&u) != 0) return 0;
    int major = 0, minor = 0;
    // Release "5.15.0-91" reads as 5 and 15, giving 5 x 65536 + 15 = 327695; a part that cannot be
    // read stays 0.
    std::sscanf(u.release, "%d.%d", &major, &minor);
    return double(major) * 65536.0 + double(minor);
}

bool os_is_network_connected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An entry may have no address, hence the null test. Being up is an interface flag and does
    // not prove that a remote host answers.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up;
}

namespace {

// "en_GB.UTF-8" -> language "en", region "GB".
std::string locale_name() {
    // The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "en_US";
}

}  // namespace

std::string os_get_language() {
    std::string l = locale_name();
    if (l.size() < 2 || l == "C" || l.rfind("C.", 0) == 0 || l == "POSIX") return "en";
    return l.substr(0, 2);
}

std::string os_get_region() {
    std::string l = locale_name();
    std::size_t u = l.find('_');
    // Two characters must follow the underscore: "en_GB" has u = 2 and size 5, just enough.
    if (u == std::string::npos || l.size() < u + 3) return "US";
    return l.substr(u + 1, 2);
}

namespace {

std::string memory_info_default() {
    const char* file = std::getenv("KELVORA_MEMINFO");
    return file && *file ? file : "/proc/meminfo";
}

}  // namespace

// Filled during static initialisation, so a later change of the environment has no effect; assign
// to this string to switch files.
std::string memory_info_file = memory_info_default();

std::int64_t memory_available() {
    std::ifstream in(memory_info_file);
    for (std::string line; std::getline(in, line);) {
        long long kb = -1;
        // The blank in the pattern matches any run of blanks. Counts from 2^43 kB up give -1,
        // which keeps the product below 2^53, where a double holds every integer exactly.
        if (std::sscanf(line.c_str(), "MemAvailable: %lld kB", &kb) == 1)
            return kb >= 0 && kb < (std::int64_t(1) << 53) / 1024 ? std::int64_t(kb) * 1024 : -1;
    }
    return -1;
}

std::string environment_get_variable(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? v : "";
}

int os_get_info() {
    int map = ds_map_create();
    // glGetString needs a GL context, so without a window the map has no GL entries.
    if (window_exists()) {
        auto gl = [](GLenum what) {
            const GLubyte* s = glGetString(what);
            return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
        };
        ds_map_add(map, "gl_vendor", gl(GL_VENDOR));
        ds_map_add(map, "gl_renderer", gl(GL_RENDERER));
        ds_map_add(map, "gl_version", gl(GL_VERSION));
        ds_map_add(map, "gl_shading_language_version", gl(GL_SHADING_LANGUAGE_VERSION));
    }
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line)) {
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) ds_map_add(map, "cpu_model", line.substr(line.find_first_not_of(' ', colon + 1)));
            break;
        }
    }
    return map;
}
