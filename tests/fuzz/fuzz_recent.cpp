// The recent-models list: a file that does not decode leaves the list as it was; one that does
// replaces it with an entry record per object, shown pinned first in every sort order, each
// with its "last opened" text; saved, it reads back into a list that saves alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "harness.h"
#include "runtime/containers.h"
#include "settings/recent_models.h"
#include "util/data_checks.h"
#include "util/json_reader.h"

namespace {

std::string recent_file;

std::vector<int> ids(int list) {
    std::vector<int> out;
    for (const Value& v : *ds_list_values(list)) out.push_back(v.id());
    return out;
}

// The shown list holds every entry once, pinned ones first, in each of the four orders.
void check_shown() {
    std::vector<int> entries = ids(app->recent_list);
    FUZZ_REQUIRE(int(entries.size()) == instance_number(obj_recent));
    std::sort(entries.begin(), entries.end());
    for (int mode = recent_sort_filename; mode <= recent_sort_date_reverse; ++mode) {
        app->recent_sort_mode = mode;
        recent_update();
        std::vector<int> shown = ids(app->recent_list_display);
        FUZZ_REQUIRE(app->recent_list_amount == int(shown.size()));
        FUZZ_REQUIRE(std::is_partitioned(shown.begin(), shown.end(), [](int id) { return rec<Recent>(id)->pinned; }));
        std::sort(shown.begin(), shown.end());
        FUZZ_REQUIRE(shown == entries);
    }
}

std::string saved() {
    recent_save();
    return fuzz_read(recent_file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_interface_startup();
    recent_file = home + "Data/recent.kvdata";
    recent_startup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    const std::string was = saved();
    const Census before = census();
    fuzz_write(recent_file, data, size);
    const Value decoded = json_load(recent_file);
    const bool replaces = ds_map_valid(decoded);
    if (replaces) ds_map_destroy(decoded.id());
    recent_load();
    if (!replaces) {
        FUZZ_REQUIRE_CENSUS(before);
        FUZZ_REQUIRE(saved() == was);
        return 0;
    }
    Census now = census();
    now.records[obj_recent] = before.records[obj_recent];
    FUZZ_REQUIRE(now == before);
    check_shown();
    for (int id : ids(app->recent_list)) FUZZ_REQUIRE(!recent_time_string(rec<Recent>(id)->last_opened).empty());

    const std::string first = saved();
    recent_load();
    FUZZ_REQUIRE(same_written(first, saved()));
    return 0;
}
