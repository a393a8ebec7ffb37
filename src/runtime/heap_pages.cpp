#include "runtime/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::uintptr_t huge_page = std::uintptr_t(2) << 20;
// The allocator's own step, put back when the build ends.
constexpr int usual_top_pad = 128 * 1024;
// Steps of many huge pages: only whole huge pages inside a step can be had.
constexpr int build_top_pad = 64 << 20;

// Blocks up to this size come from the heap; larger ones are mapped from the system on their own
// and given back whole when freed. Fixed, as is the free room the heap keeps at its top before it
// gives it back: left to itself the allocator moves both with whichever block happened to be freed
// last, and a frame's buffers freed and taken again can then cost fresh pages every frame. The
// room kept holds what a frame of a large model frees at once: the software renderer bins the
// triangles of a pass in blocks of the heap (about 9 MB for 5,000 blocks) and frees them when
// it has drawn them.
constexpr int usual_block_max = 512 << 10;
constexpr int large_block_max = 64 << 20;
constexpr int free_top_max = 64 << 20;
// Room kept while large blocks are freed and taken again: a few surfaces of a large window.
constexpr int large_free_top_max = 256 << 20;

bool set_heap_limits() {
    return mallopt(M_MMAP_THRESHOLD, usual_block_max) == 1 && mallopt(M_TRIM_THRESHOLD, free_top_max) == 1;
}
[[maybe_unused]] const bool heap_limits_set = set_heap_limits();

int builds = 0;
std::uintptr_t advised_end = 0;

std::uintptr_t heap_end() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

}  // namespace

HeapHugePages::HeapHugePages() {
    if (builds++ > 0) return;
    mallopt(M_TOP_PAD, build_top_pad);
    // What the heap holds already has been touched: only its growth is asked for.
    advised_end = heap_end();
}

HeapHugePages::~HeapHugePages() {
    if (--builds > 0) return;
    mallopt(M_TOP_PAD, usual_top_pad);
}

void HeapHugePages::advise() {
#ifdef MADV_HUGEPAGE
    if (builds == 0) return;
    const std::uintptr_t end = heap_end();
    if (end == std::uintptr_t(-1)) return;
    // Given back meanwhile: what grows again from here is fresh.
    if (end < advised_end) advised_end = end;
    if (end == advised_end) return;
    // The block that made the heap grow may have touched the step's first page.
    const std::uintptr_t from = (advised_end + 4096 + huge_page - 1) / huge_page * huge_page;
    const std::uintptr_t to = end / huge_page * huge_page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // only a hint
    advised_end = end;
#endif
}

void heap_give_back() { malloc_trim(0); }

HeapLargeBlocks::HeapLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, large_block_max);
    mallopt(M_TRIM_THRESHOLD, large_free_top_max);
}

HeapLargeBlocks::~HeapLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, usual_block_max);
    // The room kept goes back at the next free that finds it at the top.
    mallopt(M_TRIM_THRESHOLD, free_top_max);
}

namespace {

constexpr std::size_t huge_block_min = std::size_t(1) << 20;

std::size_t huge_block_size(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }

}  // namespace

void* huge_pages_map(std::size_t bytes, bool reserve) {
    const std::size_t size = huge_block_size(bytes);
    // Mapped with room to start on a 2 MB boundary, the rest given back.
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (reserve ? 0 : MAP_NORESERVE);
    void* mapped = mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (at + huge_page - 1) / huge_page * huge_page;
    const std::uintptr_t before = start - at, after = huge_page - before;
    if (before) munmap(mapped, before);
    if (after) munmap(reinterpret_cast<void*>(start + size), after);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);  // only a hint
#endif
    return reinterpret_cast<void*>(start);
}

void huge_pages_unmap(void* block, std::size_t bytes) { munmap(block, huge_block_size(bytes)); }

void* huge_block_allocate(std::size_t bytes) {
    if (bytes < huge_block_min) {
        if (void* block = std::malloc(bytes ? bytes : 1)) return block;
        throw std::bad_alloc();
    }
    if (void* block = huge_pages_map(bytes, false)) return block;
    throw std::bad_alloc();
}

std::size_t huge_block_held(std::size_t bytes, std::size_t written) {
    return bytes < huge_block_min ? bytes : huge_block_size(written);
}

void huge_block_free(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes < huge_block_min) {
        std::free(block);
        return;
    }
    huge_pages_unmap(block, bytes);
}
