#include "bridge/notices.h"

#include <algorithm>

#include "bridge/file_lib.h"
#include "bridge/log.h"

namespace {

std::vector<Notice> queue;
std::vector<std::string> failures_told;

}  // namespace

void notice_add(const std::string& key, const std::string& value) { queue.push_back({key, value}); }

bool notices_waiting() { return !queue.empty(); }

std::vector<Notice> notices_take() {
    std::vector<Notice> taken;
    taken.swap(queue);
    return taken;
}

void notice_write_result(const std::string& key, const std::string& path, bool written) {
    if (written) {
        notice_write_forget(key);
        return;
    }
    if (std::find(failures_told.begin(), failures_told.end(), key) != failures_told.end()) return;
    failures_told.push_back(key);
    notice_add(key, path);
}

void notice_write_forget(const std::string& key) {
    const auto told = std::find(failures_told.begin(), failures_told.end(), key);
    if (told == failures_told.end()) return;
    failures_told.erase(told);
    queue.push_back({key, "", true});
}

bool notice_unreadable(const std::string& key, const std::string& path) {
    const std::string kept = path + ".unreadable";
    const bool copied = file_copy_lib(path, kept) > 0.5;
    log(copied ? "Unreadable file kept as" : "Unreadable file could not be kept", copied ? kept : path);
    notice_add(key, copied ? kept : path);
    return copied;
}

void notices_reset() {
    queue.clear();
    failures_told.clear();
}
