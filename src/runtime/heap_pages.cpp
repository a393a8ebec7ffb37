#include "runtime/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t huge_page = std::uintptr_t(2) << 20;
// The allocator's own step, put back when the build ends.
constexpr int usual_top_pad = 128 * 1024;
// Steps of many huge pages: only whole huge pages inside a step can be had.
constexpr int build_top_pad = 64 << 20;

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
    if (end == std::uintptr_t(-1) || end <= advised_end) return;
    // The block that made the heap grow may have touched the step's first page.
    const std::uintptr_t from = (advised_end + 4096 + huge_page - 1) / huge_page * huge_page;
    const std::uintptr_t to = end / huge_page * huge_page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // only a hint
    advised_end = end;
#endif
}
