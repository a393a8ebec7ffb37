#include <optional>
#include <unordered_set>
#include <vector>

#include "app/app.h"
#include "app/app_updates.h"
#include "model/element_record.h"
#include "model/shape_vbuffer.h"
#include "runtime/containers.h"
#include "runtime/heap_pages.h"

namespace {

constexpr std::size_t bulk_rebuild = 4096;

// Shapes flagged since the last Step join the queue once each, in the order the records are
// visited, and lose their flag. Without a new request the model is not walked at all.
void queue_flagged_shapes(int list) {
    static unsigned long requests_seen = 0;
    if (RebuildFlag::shape_rebuild_requests == requests_seen) return;
    requests_seen = RebuildFlag::shape_rebuild_requests;
    // The walk visits each record once: only shapes queued before it can come twice. A set of
    // those rather than a search of the list per shape: flagging a whole large model must not
    // cost the square of its size.
    std::unordered_set<int> queued;
    bool known = false;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.element_type != element_type_shape || !el.update_vbuffer) return;
        if (!known) {
            for (const Value& v : *ds_list_values(list))
                if (v.is_number()) queued.insert(v.id());
            known = true;
        }
        if (queued.empty() || !queued.contains(el.id)) ds_list_add(list, el.id);
        el.update_vbuffer = false;
    });
}

}  // namespace

void app_update_shape_vbuffer() {
    if (!app) return;
    if (!ds_list_exists(app->update_vbuffer_list)) app->update_vbuffer_list = ds_list_create();
    const int list = app->update_vbuffer_list;
    queue_flagged_shapes(list);

    if (app->setting_slow_generation) {
        // One rebuild a Step; shapes destroyed while they waited are dropped on the way.
        while (!ds_list_empty(list)) {
            const int id = ds_list_find_value(list, 0).id();
            ds_list_delete(list, 0);
            if (!element_get(id)) continue;
            shape_update_vbuffer(id);
            break;
        }
        return;
    }
    std::vector<int> ids;
    ids.reserve(std::size_t(ds_list_size(list)));
    for (const Value& v : *ds_list_values(list)) ids.push_back(v.id());
    ds_list_clear(list);
    // A whole model's buffers fill fresh memory, as its read did.
    std::optional<HeapHugePages> build;
    if (ids.size() >= bulk_rebuild) build.emplace();
    for (int id : ids) {
        if (!element_get(id)) continue;
        if (build) HeapHugePages::advise();
        shape_update_vbuffer(id);
    }
}
