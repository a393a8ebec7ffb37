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

// Shapes flagged since the last Step, in the order the records are visited, each losing its
// flag. Without a new request the model is not walked at all.
void take_flagged_shapes(std::vector<int>& flagged) {
    static unsigned long requests_seen = 0;
    if (RebuildFlag::shape_rebuild_requests == requests_seen) return;
    requests_seen = RebuildFlag::shape_rebuild_requests;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.element_type != element_type_shape || !el.update_vbuffer) return;
        flagged.push_back(el.id);
        el.update_vbuffer = false;
    });
}

// The flagged shapes not in the queue yet, in their order. A set of those queued rather than a
// search of the queue per shape: flagging a whole large model must not cost the square of its size.
std::vector<int> not_queued(int list, std::vector<int>&& flagged) {
    const std::vector<Value>& queue = *ds_list_values(list);
    if (queue.empty() || flagged.empty()) return std::move(flagged);
    std::unordered_set<int> queued;
    for (const Value& v : queue)
        if (v.is_number()) queued.insert(v.id());
    std::erase_if(flagged, [&](int id) { return queued.contains(id); });
    return std::move(flagged);
}

}  // namespace

void app_update_shape_vbuffer() {
    if (!app) return;
    if (!ds_list_exists(app->update_vbuffer_list)) app->update_vbuffer_list = ds_list_create();
    const int list = app->update_vbuffer_list;
    std::vector<int> flagged;
    take_flagged_shapes(flagged);
    const std::vector<int> added = not_queued(list, std::move(flagged));

    if (app->setting_slow_generation) {
        for (int id : added) ds_list_add(list, id);
        // One rebuild a Step; shapes destroyed while they waited are dropped on the way.
        while (!ds_list_empty(list)) {
            const int id = ds_list_find_value(list, 0).id();
            ds_list_delete(list, 0);
            if (!element_get(id)) continue;
            shape_update_vbuffer(id);
            break;
        }
        shape_vbuffers_queued = std::size_t(ds_list_size(list));
        return;
    }
    // The queue, then the shapes added, taken at once without passing through the list.
    std::vector<int> ids;
    ids.reserve(std::size_t(ds_list_size(list)) + added.size());
    for (const Value& v : *ds_list_values(list)) ids.push_back(v.id());
    ids.insert(ids.end(), added.begin(), added.end());
    ds_list_clear(list);
    shape_vbuffers_queued = 0;
    // A whole model's buffers fill fresh memory, as its read did.
    std::optional<HeapHugePages> build;
    if (ids.size() >= bulk_rebuild) build.emplace();
    for (int id : ids) {
        if (!element_get(id)) continue;
        if (build) HeapHugePages::advise();
        shape_update_vbuffer(id);
    }
}
