#include "settings/recent_models.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "settings/model_state.h"
#include "settings/recent_state.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/json_values.h"
#include "util/json_writer.h"

namespace {

constexpr double tolerance = 0.00001;

// a below b by more than the tolerance.
bool less(double a, double b) { return b - a > tolerance; }

// The whole units of a span. Dates are whole seconds, so a span of exactly 30 minutes is common,
// and its rounding must not make it 29.
double whole(double span) { return std::floor(span + tolerance); }

std::string recent_path() { return working_directory + "Data/" + "recent.kvdata"; }

// Set when the file could not be read nor copied aside: it is never written over.
bool recent_file_kept = false;

// One entry as the file holds it.
struct FileEntry {
    std::string filename;
    double last_opened = -1;
    bool pinned = false;
    bool operator==(const FileEntry&) const = default;
};

// The entries of the file as this window last read or wrote it: another window may write the
// file meanwhile, and what it changed since is told apart from what this one did.
std::vector<FileEntry> recent_known;

// The entries of a decoded file, in its order; none when its root holds no "list" array. An
// entry without a file name has nothing to open and would show as a blank row, so it is left
// out; a file listed again keeps its first entry only.
std::vector<FileEntry> file_entries(const Value& root) {
    std::vector<FileEntry> entries;
    Value list = ds_map_valid(root) ? ds_map_find_value(root.id(), "list") : Value();
    if (!ds_list_valid(list)) return entries;
    std::unordered_map<std::string, std::size_t> listed;
    const int count = ds_list_size(list.id());
    for (int i = 0; i < count; ++i) {
        Value entry = ds_list_find_value(list.id(), i);
        if (!ds_map_valid(entry)) continue;
        std::string filename = value_get_string(ds_map_find_value(entry.id(), "filename"), "");
        if (filename.empty()) continue;
        const bool pinned = value_get_real(ds_map_find_value(entry.id(), "pinned"), 0) > 0.5;
        const auto [at, added] = listed.emplace(filename, entries.size());
        // The list runs newest first, so a later entry is an older opening; its pin was the user's.
        if (!added) {
            entries[at->second].pinned = entries[at->second].pinned || pinned;
            continue;
        }
        const double last_opened = value_get_real(ds_map_find_value(entry.id(), "last_opened"), -1);
        entries.push_back({std::move(filename), last_opened, pinned});
    }
    return entries;
}

std::vector<int> list_ids(int list) {
    std::vector<int> ids;
    if (const std::vector<Value>* values = ds_list_values(list)) {
        ids.reserve(values->size());
        for (const Value& v : *values) ids.push_back(v.id());
    }
    return ids;
}

void list_set_ids(int list, const std::vector<int>& ids) {
    ds_list_clear(list);
    for (int id : ids) ds_list_add(list, id);
}

std::string filename_key(int id) {
    const Recent* r = rec<Recent>(id);
    return r ? string_lower(filename_name(r->filename)) : std::string();
}

double date_key(int id) {
    const Recent* r = rec<Recent>(id);
    return r ? r->last_opened : -1;
}

// Minimum of list positions over a range of slots, with slots taken out as entries are placed.
class MinTree {
public:
    explicit MinTree(const std::vector<int>& values) {
        while (size_ < values.size()) size_ *= 2;
        tree_.assign(2 * size_, none);
        for (std::size_t i = 0; i < values.size(); ++i) tree_[size_ + i] = values[i];
        for (std::size_t i = size_ - 1; i > 0; --i) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
    void take_out(std::size_t slot) {
        slot += size_;
        tree_[slot] = none;
        for (slot /= 2; slot > 0; slot /= 2) tree_[slot] = std::min(tree_[2 * slot], tree_[2 * slot + 1]);
    }
    // Smallest value in slots [lo, hi); none when all are taken out.
    int min(std::size_t lo, std::size_t hi) const {
        int best = none;
        for (lo += size_, hi += size_; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1) best = std::min(best, tree_[lo++]);
            if (hi & 1) best = std::min(best, tree_[--hi]);
        }
        return best;
    }
    static constexpr int none = std::numeric_limits<int>::max();

private:
    std::size_t size_ = 1;
    std::vector<int> tree_;
};

// Dates count as equal within the tolerance, which is no strict order: every sorted key takes
// the first entry in list order not placed yet whose date equals it, so equal dates keep their
// order in both directions.
std::vector<int> sort_by_date(const std::vector<int>& ids, bool ascending) {
    const std::size_t n = ids.size();
    std::vector<double> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = date_key(ids[i]);

    std::vector<int> by_key(n);  // list positions in ascending key order
    std::iota(by_key.begin(), by_key.end(), 0);
    std::stable_sort(by_key.begin(), by_key.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    std::vector<std::size_t> slot_of(n);
    std::vector<double> sorted(n);
    for (std::size_t s = 0; s < n; ++s) {
        slot_of[by_key[s]] = s;
        sorted[s] = keys[by_key[s]];
    }

    MinTree free_positions(by_key);
    std::vector<bool> placed(n, false);
    std::vector<int> result;
    result.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double key = sorted[ascending ? k : n - 1 - k];
        auto lo = std::partition_point(sorted.begin(), sorted.end(), [&](double d) { return key - d > tolerance; });
        auto hi = std::partition_point(sorted.begin(), sorted.end(), [&](double d) { return d - key <= tolerance; });
        const int pos = free_positions.min(std::size_t(lo - sorted.begin()), std::size_t(hi - sorted.begin()));
        if (pos == MinTree::none) continue;
        free_positions.take_out(slot_of[pos]);
        placed[pos] = true;
        result.push_back(ids[pos]);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!placed[i]) result.push_back(ids[i]);
    return result;
}

std::vector<int> sort_by_filename(const std::vector<int>& ids, bool ascending) {
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(ids.size());
    for (int id : ids) keyed.emplace_back(filename_key(id), id);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    std::vector<int> result;
    result.reserve(ids.size());
    for (const auto& [key, id] : keyed) result.push_back(id);
    return result;
}

}  // namespace

void recent_event_create(Record& r) { static_cast<Recent&>(r).remove = false; }

void recent_event_destroy(Record& r) {
    if (RecentState* recent = app_recent()) ds_list_delete_value(recent->recent_list, r.id);
}

void recent_startup() {
    RecentState& a = *app_recent();
    if (ds_list_exists(a.recent_list)) ds_list_destroy(a.recent_list);
    if (ds_list_exists(a.recent_list_display)) ds_list_destroy(a.recent_list_display);
    a.recent_list = ds_list_create();
    a.recent_list_display = ds_list_create();
    a.recent_list_amount = 0;
    a.recent_sort_mode = recent_sort_date_reverse;
    a.recent_add_wait = false;
    a.recent_list_update = false;
    a.recent_display_mode = "list";
    recent_file_kept = false;
    recent_known.clear();
    recent_load();
}

void recent_load() {
    RecentState& a = *app_recent();
    const std::string path = recent_path();
    if (!file_exists_lib(path)) return;
    Value root = json_load(path);
    // What cannot be read is kept aside before the next open or save writes the list anew.
    const bool readable = ds_map_valid(root) && ds_list_valid(ds_map_find_value(root.id(), "list"));
    recent_file_kept = !readable && !notice_unreadable("snackbarrecentunreadable", path);
    if (!ds_map_valid(root)) return;

    // Emptied first, so no Destroy handler has a long list to search.
    ds_list_clear(a.recent_list);
    with_all<Recent>([](Recent& r) { instance_destroy(r.id); });

    recent_known = file_entries(root);
    for (const FileEntry& e : recent_known) {
        Recent* r = rec<Recent>(new_record(obj_recent));
        if (!r) continue;
        r->filename = e.filename;
        r->last_opened = e.last_opened;
        r->pinned = e.pinned;
        ds_list_add(a.recent_list, r->id);
    }
    ds_map_destroy(root.id());

    a.recent_list_amount = ds_list_size(a.recent_list);
    recent_update();
}

void recent_add() {
    ModelState& model = *app_model();
    RecentState& recent = *app_recent();
    recent.recent_add_wait = false;
    if (model.model_temporary) return;

    // The model's first entry moves to the front; any other entry of it goes, or it would stay
    // behind as an older opening.
    int entry = noone;
    bool pinned = false;
    for (int id : list_ids(recent.recent_list)) {
        const Recent* r = rec<Recent>(id);
        if (!r || r->filename != model.model_file) continue;
        pinned = pinned || r->pinned;
        ds_list_delete_value(recent.recent_list, id);
        if (entry == noone) entry = id;
        else instance_destroy(id);
    }
    if (entry == noone) entry = new_record(obj_recent);
    Recent* r = rec<Recent>(entry);
    if (!r) return;
    // A pinned entry stays pinned: the user pinned the model, not one opening of it.
    r->pinned = pinned;
    r->filename = model.model_file;
    r->last_opened = date_current_datetime();
    ds_list_insert(recent.recent_list, 0, entry);

    recent_update();
    recent_save();
}

void recent_update() {
    RecentState& a = *app_recent();
    std::vector<int> pinned, unpinned;
    for (int id : list_ids(a.recent_list)) {
        const Recent* r = rec<Recent>(id);
        if (!r) continue;
        if (r->remove) instance_destroy(id);
        else (r->pinned ? pinned : unpinned).push_back(id);
    }

    const int pinned_list = ds_list_create(), unpinned_list = ds_list_create();
    list_set_ids(pinned_list, pinned);
    list_set_ids(unpinned_list, unpinned);
    recent_update_sort(pinned_list);
    recent_update_sort(unpinned_list);

    std::vector<int> shown = list_ids(pinned_list);
    for (int id : list_ids(unpinned_list)) shown.push_back(id);
    list_set_ids(a.recent_list_display, shown);
    a.recent_list_amount = ds_list_size(a.recent_list_display);
    ds_list_destroy(pinned_list);
    ds_list_destroy(unpinned_list);
}

void recent_update_sort(int list) {
    const int mode = app_recent()->recent_sort_mode;
    const bool by_date = mode == recent_sort_date || mode == recent_sort_date_reverse;
    const bool ascending = mode == recent_sort_filename || mode == recent_sort_date;
    const std::vector<int> ids = list_ids(list);
    list_set_ids(list, by_date ? sort_by_date(ids, ascending) : sort_by_filename(ids, ascending));
}

namespace {

// What another window wrote into the file since this one last read or wrote it comes into the
// list: the entries it added or opened anew, the pins it changed, the removals it made. This
// window's own changes since then stay. The shown copy follows at its next update.
void recent_merge(const std::string& path) {
    if (!file_exists_lib(path)) return;
    Value root = json_load(path);
    if (!ds_map_valid(root)) return;
    const std::vector<FileEntry> written = file_entries(root);
    ds_map_destroy(root.id());
    // Nobody else wrote: nothing to take in. Matching by name would otherwise give one model
    // listed twice the later time of the two at every save.
    if (written == recent_known) return;

    std::unordered_map<std::string, const FileEntry*> now, known;
    for (const FileEntry& e : written) now.emplace(e.filename, &e);
    for (const FileEntry& e : recent_known) known.emplace(e.filename, &e);
    RecentState& a = *app_recent();
    std::unordered_set<std::string> here;
    bool changed = false;
    for (int id : list_ids(a.recent_list)) {
        Recent* r = rec<Recent>(id);
        if (!r) continue;
        here.insert(r->filename);
        if (r->remove) continue;
        const auto there = now.find(r->filename);
        const auto was = known.find(r->filename);
        if (there == now.end()) {
            // Removed there, and not opened here since.
            if (was != known.end() && !less(was->second->last_opened, r->last_opened)) r->remove = changed = true;
            continue;
        }
        if (less(r->last_opened, there->second->last_opened)) {
            r->last_opened = there->second->last_opened;
            changed = true;
        }
        if (was != known.end() && r->pinned == was->second->pinned && r->pinned != there->second->pinned) {
            r->pinned = there->second->pinned;
            changed = true;
        }
    }
    for (const FileEntry& e : written) {
        // Listed here already, or removed here since it was known.
        if (here.count(e.filename) || known.count(e.filename)) continue;
        Recent* r = rec<Recent>(new_record(obj_recent));
        if (!r) continue;
        r->filename = e.filename;
        r->last_opened = e.last_opened;
        r->pinned = e.pinned;
        here.insert(e.filename);
        ds_list_add(a.recent_list, r->id);
        changed = true;
    }
    if (!changed) return;
    // The list runs newest first, the other window's openings among this one's.
    std::vector<int> ids = list_ids(a.recent_list);
    std::stable_sort(ids.begin(), ids.end(), [](int x, int y) { return date_key(x) > date_key(y); });
    list_set_ids(a.recent_list, ids);
    a.recent_list_update = true;
}

}  // namespace

bool recent_save() {
    const std::string path = recent_path();
    if (recent_file_kept) {
        log("Recent list not saved over an unreadable file", path);
        return false;
    }
    recent_merge(path);
    log("Saving recent list", path);
    json_save_start(path);
    json_save_object_start();
    json_save_array_start("list");
    std::vector<FileEntry> written;
    for (int id : list_ids(app_recent()->recent_list)) {
        const Recent* r = rec<Recent>(id);
        // An entry the user removed is gone from the file at once, before the list drops it.
        if (!r || r->remove) continue;
        written.push_back({r->filename, json_number_as_written(r->last_opened), r->pinned});
        json_save_object_start();
        // The writer escapes what the text needs; the path itself goes in as it is.
        json_save_var("filename", r->filename);
        json_save_var("last_opened", r->last_opened);
        json_save_var_bool("pinned", r->pinned);
        json_save_object_done();
    }
    json_save_array_done();
    json_save_object_done();
    const bool saved = json_save_done();
    if (saved) recent_known = std::move(written);
    notice_write_result("snackbarrecentsavefailed", path, saved);
    if (saved) debug("Saved recent list");
    return saved;
}

RecentTime recent_time_of(double date) {
    const double now = date_current_datetime();
    if (less(date, 1)) return {"recentlastopenednever"};
    if (less(now, date)) return {"recentlastopenedfuture"};
    if (date_get_week(now) != date_get_week(date) && less(date_week_span(date, now), 2))
        return {"recentlastopenedlastweek"};
    if (date_get_day(now) != date_get_day(date) && less(date_hour_span(date, now), 24))
        return {"recentlastopenedyesterday"};
    const double minutes = date_minute_span(date, now);
    if (less(minutes, 1)) return {"recentlastopenedrecently"};
    if (less(minutes, 60)) return {"recentlastopenedminutes", 1, {whole(minutes)}};
    const double hours = date_hour_span(date, now);
    if (less(hours, 24)) return {"recentlastopenedhours", 1, {whole(hours)}};
    const double days = date_day_span(date, now);
    if (less(days, 7)) return {"recentlastopeneddays", 1, {whole(days)}};
    return {"recentlastopeneddate", 3,
            {double(date_get_day(date)), double(date_get_month(date)), double(date_get_year(date))}};
}

std::string recent_time_string(double date) {
    const RecentTime t = recent_time_of(date);
    if (t.numbers == 0) return text_get(t.key);
    if (t.numbers == 1) return text_get(t.key, t.number[0]);
    return text_get(t.key, t.number[0], t.number[1], t.number[2]);
}
