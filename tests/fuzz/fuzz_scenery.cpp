// The scenery list: whatever the file holds, the presets are exactly the records in the list,
// each found by its name, the decoded tree is gone, and a preset chosen for the preview lights it
// with at most three lights.
#include <cstddef>
#include <cstdint>
#include <string>

#include "actions/preview_actions.h"
#include "app/app.h"
#include "harness.h"
#include "runtime/containers.h"
#include "settings/scenery.h"

namespace {

std::string scenery_file;
Census before;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_interface_startup();
    scenery_file = home + "Data/scenery.kvdata";
    before = census();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    fuzz_write(scenery_file, data, size);
    preview_scenery_load();
    Census now = census();
    now.records[obj_scenery] = before.records[obj_scenery];
    FUZZ_REQUIRE(now == before);
    const int count = ds_list_size(scenery_list);
    FUZZ_REQUIRE(count == instance_number(obj_scenery));
    for (int i = 0; i < count; ++i) {
        const Scenery* s = rec<Scenery>(ds_list_find_value(scenery_list, i));
        FUZZ_REQUIRE(s != nullptr);
        const Scenery* found = rec<Scenery>(preview_scenery_find(s->name));
        FUZZ_REQUIRE(found && found->name == s->name);
    }
    if (count > 0) {
        action_preview_scenery(ds_list_find_value(scenery_list, count - 1).id());
        FUZZ_REQUIRE(app->setting_preview_lights >= 0 && app->setting_preview_lights <= 3);
    }
    return 0;
}
