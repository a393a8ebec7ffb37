#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/notices.h"
#include "model/element_record.h"
#include "model/model_edits.h"
#include "model/model_files.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/idle_work.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/system_info.h"
#include "settings/model_state.h"
#include "settings/settings_state.h"
#include "util/filenames.h"
#include "util/json_reader.h"

namespace {

// The settings offer 1 to 10 backups; a settings file may hold anything.
int backup_amount() {
    const double amount = app_settings()->setting_backup_amount;
    if (!std::isfinite(amount)) return 3;
    if (amount < 1) return 1;
    if (amount > 10) return 10;
    return int(std::lround(amount));
}

std::string backup_file(const std::string& base, int n) { return base + ".kvbackup" + std::to_string(n); }

// One texture image of a backup, with a copy of the pixels: the record may change or go while
// the copy is written.
struct BackupImage {
    int texture = noone;
    Image pixels;
    TextureFile file;
    TextureWrite result = TextureWrite::skipped;
};

// Everything a backup writes, taken from the model on the main thread; the writing, the model's
// text made from its snapshot included, touches no record, so it can run on a thread of its own.
struct BackupJob {
    std::string folder;  // the model's, where its images go too
    std::string base;
    int amount = 3;
    std::shared_ptr<ModelSnapshot> snapshot;
    std::vector<BackupImage> images;
    bool saved = false;
};

// The backup named after the file, in the folder, its snapshot begun in room, or in a new one
// when there is none.
std::unique_ptr<BackupJob> begin_job(const std::string& folder, const std::string& file,
                                     std::shared_ptr<ModelSnapshot> room) {
    auto job = std::make_unique<BackupJob>();
    job->folder = folder;
    job->base = folder + "/" + filename_new_ext(filename_name(file), "");
    job->amount = backup_amount();
    log("Backup", job->base);
    job->snapshot = room ? std::move(room) : model_snapshot_new();
    model_snapshot_begin(*job->snapshot);
    return job;
}

// The snapshot is whole: copies of the images, taken in the same frame.
void take_images(BackupJob& job) {
    // Images go into the model folder, as with every save.
    save_folder = job.folder;
    load_folder = job.folder;
    with_all<Texture>([&](Texture& tex) {
        BackupImage& image = job.images.emplace_back();
        image.texture = tex.id;
        image.file = texture_file_of(tex, job.folder);
        image.file.guard_others = !model_file_temporary(job.base);
        if (image.file.image) image.pixels = *image.file.image;
    });
    // The copies stay where they are from here on, so the pointers into them hold.
    for (BackupImage& image : job.images)
        if (image.file.image) image.file.image = &image.pixels;
}

// Everything is written beside its target first and moved into place only once all of it
// reached the disk, so the rotation never gives up a backup for one that did not.
void write_job(BackupJob& job) {
    const std::string text = model_snapshot_text(*job.snapshot);
    StagedFile model;
    // A backup no read could take never pushes out one that can be read.
    bool saved = json_text_depth(text) <= json_depth_max &&
                 file_stage(backup_file(job.base, 1), text.data(), text.size(), model);
    std::vector<StagedFile> staged(job.images.size());
    for (std::size_t i = 0; i < job.images.size() && saved; ++i) {
        job.images[i].result = texture_file_stage(job.images[i].file, staged[i]);
        saved = job.images[i].result != TextureWrite::failed;
    }
    for (std::size_t i = 0; i < job.images.size(); ++i) {
        BackupImage& image = job.images[i];
        if (image.result != TextureWrite::written) continue;
        if (!saved) {
            image.result = TextureWrite::skipped;  // never moved into place: the old file stays
        } else if (!texture_file_commit(image.file, staged[i])) {
            saved = false;
            image.result = TextureWrite::failed;
        }
    }
    if (saved) {
        // A backup that cannot move up (a folder in the way) stays, and nothing younger is moved
        // onto it: the new backup fails instead of pushing out an older one.
        for (int n = job.amount - 1; n >= 1 && saved; --n)
            if (file_exists_lib(backup_file(job.base, n)))
                saved = file_rename_lib(backup_file(job.base, n), backup_file(job.base, n + 1)) > 0;
        saved = saved && file_stage_commit(model);
    }
    file_stage_discard(model);
    for (StagedFile& f : staged) file_stage_discard(f);
    job.saved = saved;
}

// Back on the main thread: what the log says, and what the texture records learn.
void finish_job(const BackupJob& job) {
    for (const BackupImage& image : job.images) {
        Texture* tex = rec<Texture>(image.texture);
        if (tex && tex->filename == image.file.filename) texture_file_done(*tex, image.file, image.result);
    }
    // A backup retried at every interval tells of its failure once.
    notice_write_result(backup_failed_notice, filename_dir(job.base), job.saved);
    if (!job.saved) {
        log("Backup failed", job.base);
        return;
    }
    log("Backup saved");
}

// The parts and shapes a frame adds to a timed backup's snapshot: a few milliseconds, even
// where other programs compete for the memory.
constexpr std::size_t snapshot_slice = 8192;
// The parts and shapes one call of the idle work adds: the main thread waits for the call under
// way when its sleep ends.
constexpr std::size_t idle_slice = 512;
// A snapshot begun again this many times is taken whole the next time, so that a model edited
// in every frame (a drag) is still backed up.
constexpr int snapshot_restarts = 3;

// The thread the backup's steps run on, kept from one step to the next: starting a thread for
// each step and joining it cost the main thread tenths of a millisecond each time.
class StepThread {
public:
    // Gives the thread its step; none may be running. Main thread only, as are the others.
    void run(std::function<void()> step) {
        {
            const std::lock_guard lock(mutex_);
            if (!started_) {
                std::thread([this] { serve(); }).detach();
                started_ = true;
            }
            step_ = std::move(step);
            ran_.store(false, std::memory_order_relaxed);
        }
        given_ = true;
        wake_.notify_one();
    }
    // A step was given and not yet waited for.
    bool running() const { return given_; }
    // The step given has run: waiting for it returns at once.
    bool done() const { return given_ && ran_.load(std::memory_order_acquire); }
    // Returns once the step given has run.
    void wait() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return ran_.load(std::memory_order_relaxed); });
        given_ = false;
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return bool(step_); });
            std::function<void()> step = std::exchange(step_, nullptr);
            lock.unlock();
            step();
            step = nullptr;
            lock.lock();
            ran_.store(true, std::memory_order_release);
            finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::function<void()> step_;
    std::atomic<bool> ran_{false};
    bool started_ = false;
    bool given_ = false;  // the main thread's own
};

// The one timed backup under way. Its thread first makes the room for the snapshot when the
// kept room is too small; then the snapshot is taken while the main thread sleeps between frames,
// or a slice a frame when frames leave no sleep, and the thread writes the backup.
struct Background {
    std::unique_ptr<BackupJob> job;
    // The room kept for the next snapshot: the last backup's. The thread's while it makes it.
    std::shared_ptr<ModelSnapshot> room;
    StepThread thread;
    bool preparing = false;  // the thread makes the room; no snapshot taken yet
    bool closed = false;  // the model closed meanwhile: no snapshot is taken, and the room goes
    bool slicing = false;  // the job's snapshot is being taken; no thread runs
    bool whole = false;  // the snapshot is whole, taken in a sleep; the images are yet to be
    std::uint64_t edits = 0;  // model_edits when the snapshot began
    int restarts = 0;
    long idle_calls = 0;  // idle_work_calls() at the last frame's slice
};

Background& background() {
    static Background* b = new Background();  // a write may outlive every static
    return *b;
}

// Begins the snapshot again when the model changed since it began.
void begin_again_if_edited(Background& b) {
    if (model_edits == b.edits) return;
    model_snapshot_begin(*b.job->snapshot);
    b.edits = model_edits;
    b.whole = false;
    ++b.restarts;
}

// The sleep's share of the snapshot, taken while the main thread sleeps between frames. True
// once the snapshot is whole, or when it began again so often that the next frame takes the rest.
bool idle_slice_of(Background& b) {
    if (!b.slicing) return true;
    begin_again_if_edited(b);
    if (b.restarts > snapshot_restarts) return true;
    b.whole = model_snapshot_step(*b.job->snapshot, idle_slice);
    return b.whole;
}

// Leaves the snapshot to the sleeps between frames.
void take_in_sleeps(Background& b) {
    idle_work_set([&b] { return idle_slice_of(b); });
}

// Takes the frame's slice of the snapshot, or all the rest; none when the last sleep took some.
// Once the snapshot is whole, the images too, and the thread starts writing. A snapshot the
// model changed under begins again.
void take_slice(Background& b, bool rest) {
    begin_again_if_edited(b);
    rest = rest || b.restarts > snapshot_restarts;
    const long idle_calls = std::exchange(b.idle_calls, idle_work_calls());
    if (!b.whole) {
        const bool slept = idle_calls != b.idle_calls;
        const bool taken =
            (rest || !slept) && model_snapshot_step(*b.job->snapshot, rest ? model_snapshot_rest : snapshot_slice);
        if (!taken) {
            if (!idle_work_pending()) take_in_sleeps(b);
            return;
        }
    }
    b.slicing = false;
    b.whole = false;
    idle_work_set({});
    take_images(*b.job);
    b.thread.run([&b] { write_job(*b.job); });
}

void start_writing(Background& b) {
    const ModelState& a = *app_model();
    b.job = begin_job(a.model_folder, a.model_file, std::move(b.room));
    b.slicing = true;
    b.whole = false;
    b.edits = model_edits;
    b.restarts = 0;
    b.idle_calls = idle_work_calls();
    // A model that one slice holds is taken in the frame that starts its backup; a larger one is
    // left to the sleeps that follow, where finding it in none of the caches costs the frame nothing.
    if (std::size_t(instance_number(ModelElement::object_index)) <= snapshot_slice) take_slice(b, false);
    else take_in_sleeps(b);
}

// The thread's step done: the room made and the snapshot begun, or the backup finished.
void finish_background() {
    Background& b = background();
    b.thread.wait();
    const bool closed = std::exchange(b.closed, false);
    if (std::exchange(b.preparing, false)) {
        const ModelState& a = *app_model();
        if (closed) b.room.reset();
        else if (!a.model_folder.empty() && !a.model_file.empty()) start_writing(b);
        return;
    }
    std::unique_ptr<BackupJob> job = std::move(b.job);
    if (!closed) b.room = std::move(job->snapshot);
    finish_job(*job);
}

// A backup written before the caller goes on, in the room kept.
std::string backup_now(const std::string& folder, const std::string& file, bool recovery) {
    Background& b = background();
    std::unique_ptr<BackupJob> job = begin_job(folder, file, std::move(b.room));
    model_snapshot_step(*job->snapshot, model_snapshot_rest);
    take_images(*job);
    write_job(*job);
    // The records keep their files: the images written for a recovery are only the backup's.
    if (recovery)
        for (BackupImage& image : job->images) image.texture = noone;
    finish_job(*job);
    b.room = std::move(job->snapshot);
    return job->saved ? backup_file(job->base, 1) : "";
}

// A timed backup: the snapshot begun, or its room made first on a thread when the kept one is
// too small.
void start_backup() {
    Background& b = background();
    model_reset_backup();
    if (!b.room) b.room = model_snapshot_new();
    const std::size_t elements = std::size_t(instance_number(ModelElement::object_index));
    if (model_snapshot_has_room(*b.room, elements)) {
        start_writing(b);
        return;
    }
    b.preparing = true;
    b.thread.run([room = b.room.get(), elements] { model_snapshot_prepare(*room, elements); });
}

// With KELVORA_BACKUP_TIMING set, a timed backup logs what its calls took of the main thread once
// it ends, timed as bench_model_backup times them: "Backup timing: sum, longest call, calls, the
// thread's processor time in them" (times in ms); the sum holds the main thread's waits at the
// ends of its sleeps as well. bench/real_backup.py reads it; probes from outside slow the calls
// they time. The processor time tells a call that worked long from one that waited for the
// processor.
class CallTimes {
public:
    void begin() {
        on_ = !environment_get_variable("KELVORA_BACKUP_TIMING").empty();
        sum_ = longest_ = processor_ = 0;
        calls_ = 0;
        overrun_ = idle_work_overrun();
    }
    // Times one call into the backup, by the real clock: clock_now stands still when frames are
    // counted or a test sets the clock. The processor time is read outside the timed span, as
    // each read is a system call of a microsecond or more.
    template <class Call>
    void time(Call call) {
        if (!on_) return call();
        const double processor_start = thread_processor_ms();
        const auto start = std::chrono::steady_clock::now();
        call();
        using Ms = std::chrono::duration<double, std::milli>;
        const double spent = Ms(std::chrono::steady_clock::now() - start).count();
        processor_ += thread_processor_ms() - processor_start;
        sum_ += spent;
        longest_ = std::max(longest_, spent);
        ++calls_;
    }
    void end() {
        if (on_) log("Backup timing", sum_ + (idle_work_overrun() - overrun_) * 1000, longest_, calls_, processor_);
    }

private:
    static double thread_processor_ms() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
    }

    bool on_ = false;
    double sum_ = 0, longest_ = 0, processor_ = 0, overrun_ = 0;
    int calls_ = 0;
};

CallTimes& call_times() {
    static CallTimes times;
    return times;
}

}  // namespace

void model_reset_backup() { app_model()->backup_next = current_time + app_settings()->setting_backup_time * 60000; }

std::string model_backup() {
    ModelState& a = *app_model();
    if (a.model_folder.empty() || a.model_file.empty()) return "";
    model_backup_wait();
    model_reset_backup();
    return backup_now(a.model_folder, a.model_file, false);
}

std::string model_backup_recovery() {
    ModelState& a = *app_model();
    if (a.model_folder.empty() || a.model_file.empty()) return "";
    model_backup_wait();
    const std::string folder = model_temp_folder();
    if (!directory_exists_lib(folder)) directory_create_lib(folder);
    return backup_now(folder, model_temp_file(), true);
}

bool model_backup_start() {
    ModelState& a = *app_model();
    if (a.model_folder.empty() || a.model_file.empty() || model_backup_running()) return false;
    call_times().begin();
    call_times().time(start_backup);
    return true;
}

bool model_backup_running() {
    const Background& b = background();
    return b.slicing || b.thread.running();
}

void model_backup_update() {
    if (!model_backup_running()) return;
    call_times().time([] {
        Background& b = background();
        if (b.slicing) take_slice(b, false);
        else if (b.thread.done()) finish_background();
    });
    if (!model_backup_running()) call_times().end();
}

void model_backup_wait() {
    Background& b = background();
    while (model_backup_running()) {
        if (b.slicing) take_slice(b, true);
        else finish_background();
    }
}

void model_backup_close() {
    Background& b = background();
    if (b.slicing) {
        // Nothing is written yet: the backup goes, and its room with it.
        b.slicing = false;
        idle_work_set({});
        b.job.reset();
    } else if (b.thread.running()) {
        b.closed = true;
    } else {
        b.room.reset();
    }
}

void model_recover() {
    const std::string backup = model_temp_folder() + "/temp.kvbackup1";
    if (!file_exists_lib(backup)) return;
    log("Recovering latest available backup", backup);
    // Not opened (unreadable, or the user kept the open model): nothing becomes temporary.
    if (!model_load(backup)) return;
    app_model()->model_temporary = true;
    // The work is in no saved file: a new model or an open must ask before it goes.
    app_model()->model_changed = true;
}
