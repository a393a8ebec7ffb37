#include "bridge/notices.h"

#include <algorithm>
#include <string>

#include "bridge/file_lib.h"
#include "bridge/log.h"

namespace {

std::vector<Notice> queue;
std::vector<std::string> failures_told;

// With every name taken the file itself stays, unread and not written over.
constexpr int unreadable_copies_max = 100;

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
    // A copy kept at an earlier start may hold the user's only settings: it is never written over.
    std::string kept;
    for (int n = 1; n <= unreadable_copies_max && kept.empty(); ++n) {
        std::string name = path + ".unreadable" + (n > 1 ? std::to_string(n) : "");
        if (!file_exists_lib(name)) kept = std::move(name);
    }
    const bool copied = !kept.empty() && file_copy_lib(path, kept) > 0.5;
    log(copied ? "Unreadable file kept as" : "Unreadable file could not be kept", copied ? kept : path);
    notice_add(key, copied ? kept : path);
    return copied;
}

void notices_reset() {
    queue.clear();
    failures_told.clear();
}
