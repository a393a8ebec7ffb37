#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/heap_pages.h"

namespace {

constexpr std::uintptr_t huge_page = std::uintptr_t(2) << 20;

// Whether the mapping holding the address is marked for huge pages ("hg" among its flags).
bool asks_huge_pages(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(' ') < line.find(':')) {
            inside = address >= from && address < to;
        } else if (inside && line.starts_with("VmFlags:")) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

std::uintptr_t heap_end() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// The heap grown by hand, as the allocator grows it, and given back at the end unless the
// allocator has grown it further meanwhile.
struct Growth {
    std::uintptr_t from, to;
    explicit Growth(std::size_t bytes)
        : from(reinterpret_cast<std::uintptr_t>(sbrk(std::intptr_t(bytes)))), to(heap_end()) {}
    ~Growth() {
        if (heap_end() == to) sbrk(-std::intptr_t(to - from));
    }
    // An address in a whole huge page of the growth, clear of its first page.
    std::uintptr_t inner() const { return (from + 4096 + huge_page - 1) / huge_page * huge_page + 4096; }
};

TEST(HeapHugePages, OnlyGrowthWhileABuildRunsIsAskedForHugePages) {
    {
        const Growth before(8 << 20);
        HeapHugePages::advise();
        EXPECT_FALSE(asks_huge_pages(before.inner())) << "no build runs";
    }
    {
        const HeapHugePages build;
        const Growth growth(8 << 20);
        ASSERT_NE(growth.from, std::uintptr_t(-1));
        HeapHugePages::advise();
        EXPECT_TRUE(asks_huge_pages(growth.inner()));
        // The page the growth's first block may have touched is left as it is.
        EXPECT_FALSE(asks_huge_pages(growth.from));
        {
            const HeapHugePages nested;  // ends without undoing the outer build
        }
        const Growth more(8 << 20);
        HeapHugePages::advise();
        EXPECT_TRUE(asks_huge_pages(more.inner()));
    }
    const Growth after(8 << 20);
    HeapHugePages::advise();
    EXPECT_FALSE(asks_huge_pages(after.inner())) << "the build has ended";
}

// A frame of a large model frees many megabytes of blocks at once (the renderer's binned
// triangles) and takes them again in the next frame: the heap keeps that room rather than giving
// it back and taking every page afresh. Given back on request all the same.
TEST(HeapLimits, RoomAFrameFreesIsKeptUntilGivenBack) {
    constexpr std::size_t block = 192 << 10, frame = 32 << 20;
    heap_give_back();
    const std::uintptr_t start = heap_end();
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < frame; taken += block) blocks.push_back(std::malloc(block));
    const std::uintptr_t grown = heap_end();
    if (grown - start < frame / 2) {
        for (void* b : blocks) std::free(b);
        GTEST_SKIP() << "the blocks do not come from the heap's top (a sanitizer's allocator)";
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    EXPECT_EQ(heap_end(), grown);
    heap_give_back();
    EXPECT_LT(heap_end(), grown);
}

}  // namespace
