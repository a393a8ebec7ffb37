#include "bridge/notices.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bridge/file_lib.h"
#include "bridge/log.h"

namespace {

std::vector<Notice> queue;
// The write failures told, each of a kind with the place it named.
std::vector<std::pair<std::string, std::string>> failures_told;

auto told_of(const std::string& key) {
    return std::find_if(failures_told.begin(), failures_told.end(), [&](const auto& f) { return f.first == key; });
}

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
    const auto told = told_of(key);
    if (told != failures_told.end() && told->second == path) return;
    // A failure in another place (the model saved elsewhere since) is told with that place, in
    // the stead of the notice that names the old one.
    if (told != failures_told.end()) notice_write_forget(key);
    failures_told.emplace_back(key, path);
    notice_add(key, path);
}

void notice_write_forget(const std::string& key) {
    const auto told = told_of(key);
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
