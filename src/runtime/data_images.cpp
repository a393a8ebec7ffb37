/*
 * Makes sprites on first request through registered makers and, apart from that, runs a worker
 * thread that packs frames into sheets ahead of time. The lock guards the prepared items between
 * the worker and whoever collects a sheet. The vector of items changes size only in
 * data_image_prepare, which first joins the previous worker.
 */
#include "runtime/data_images.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/sprites.h"

namespace {

struct DataImageEntry {
    int (*make)() = nullptr;
    int sprite = -1;
    bool failed = false;  // not tried again until registered again
};
std::array<DataImageEntry, 256> entries;

bool known(int index) { return index >= 0 && index < int(entries.size()); }

struct Prepared {
    DataImagePrepare job;
    SpriteSheet sheet;
    bool done = false, taken = false;
};

// The worker and what it works on; joined when the run ends, whether or not all was handed over.
struct Preparing {
    std::mutex lock;
    std::condition_variable finished;
    std::vector<Prepared> items;
    std::thread worker;
    // Destroying a std::thread that is still joinable would terminate the program.
    ~Preparing() {
        if (worker.joinable()) worker.join();
    }
};
Preparing preparing;

void prepare_all() {
    for (std::size_t i = 0;; ++i) {
        DataImagePrepare job;
        {
            std::lock_guard<std::mutex> hold(preparing.lock);
            if (i >= preparing.items.size()) return;
            // Copied out so that the slow packing below runs without the lock and finished sheets
            // can be collected meanwhile.
            job = preparing.items[i].job;
        }
        SpriteSheet sheet;
        sprite_sheet_pack(job.frames(job.index), sheet);
        {
            std::lock_guard<std::mutex> hold(preparing.lock);
            preparing.items[i].sheet = std::move(sheet);
            preparing.items[i].done = true;
        }
        preparing.finished.notify_all();
    }
}

}  // namespace

void data_image_register(int index, int (*make)()) {
    if (!known(index)) return;
    entries[std::size_t(index)].make = make;
    entries[std::size_t(index)].failed = false;
}

int data_image(int index) {
    if (!known(index)) return -1;
    DataImageEntry& e = entries[std::size_t(index)];
    if (sprite_exists(e.sprite)) return e.sprite;
    if (e.failed || !e.make) return -1;
    e.sprite = e.make();
    // A maker that returns -1 is run once; later calls stop at the check above until
    // data_image_register clears the mark.
    e.failed = e.sprite < 0;
    return e.sprite;
}

void data_image_prepare(std::initializer_list<DataImagePrepare> jobs) {
    // Once the former worker has ended nothing else works through the items, so they are rebuilt
    // without the lock.
    if (preparing.worker.joinable()) preparing.worker.join();
    preparing.items.clear();
    for (const DataImagePrepare& job : jobs)
        if (known(job.index) && job.frames) preparing.items.push_back({job, {}, false, false});
    if (!preparing.items.empty()) preparing.worker = std::thread(prepare_all);
}

bool data_image_prepared(int index, SpriteSheet& sheet) {
    std::unique_lock<std::mutex> hold(preparing.lock);
    for (Prepared& p : preparing.items) {
        if (p.job.index != index || p.taken) continue;
        // Waiting releases the lock, which the worker needs to store the sheet and set done.
        preparing.finished.wait(hold, [&p] { return p.done; });
        sheet = std::move(p.sheet);
        p.sheet = SpriteSheet{};
        p.taken = true;
        return true;
    }
    return false;
}
