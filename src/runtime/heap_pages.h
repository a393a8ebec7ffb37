// How the heap takes memory from the system and gives it back (its fixed limits are set at start),
// and large builds on the heap in 2 MB pages. Reading a large model file makes millions of small
// blocks in memory the process has never touched; the system maps that memory a 4 KB page at a
// time as it is first written, and on a virtual machine each of those faults costs more than
// the reading done in the page. While a HeapHugePages lives, the heap grows in large steps and
// each step is asked to come in 2 MB pages, one fault each.
#pragma once
#include <cstddef>
#include <new>

class HeapHugePages {
public:
    HeapHugePages();
    ~HeapHugePages();
    HeapHugePages(const HeapHugePages&) = delete;
    HeapHugePages& operator=(const HeapHugePages&) = delete;

    // Asks for 2 MB pages on what the heap has grown by since the last call; does nothing unless
    // one lives. Cheap: builders call it for every few blocks they make.
    static void advise();
};

// Gives the system back every free page the heap holds, wherever it lies: once a model is closed,
// the room it took is free but kept. Not for each edit: pages given back cost a fault each when
// taken again, which the fixed limits above spare the frames.
void heap_give_back();

// While one lives, blocks of any size up to 64 MB come from the heap. Blocks above the usual
// limit are otherwise mapped afresh from the system, and it clears every page of them at the
// first write, which on a virtual machine costs more than the drawing done in them: taken from
// the heap, a block reuses the room that the ones freed before it left (a surface resized takes
// the room of its size before). Room freed at the heap's top meanwhile is kept, not given back,
// so that the blocks taken after it can have it. One at a time: they do not nest.
class HeapLargeBlocks {
public:
    HeapLargeBlocks();
    ~HeapLargeBlocks();
    HeapLargeBlocks(const HeapLargeBlocks&) = delete;
    HeapLargeBlocks& operator=(const HeapLargeBlocks&) = delete;
};

// A mapping of its own that starts on a 2 MB boundary and asks for 2 MB pages, one fault each
// where the system has them; null when the system refuses it. Without reserve, room never
// written is not counted against the system's memory. Given back whole, it leaves the process
// at once, which a block freed inside the heap would not.
void* huge_pages_map(std::size_t bytes, bool reserve);
void huge_pages_unmap(void* block, std::size_t bytes);

// Blocks from 1 MB up mapped on their own in 2 MB pages, one fault each where the heap's would
// take a fault a 4 KB page; smaller ones from the heap. For a large build read once and freed,
// such as a decoded file.
void* huge_block_allocate(std::size_t bytes);
void huge_block_free(void* block, std::size_t bytes);
// What a block of that size holds in memory once written up to written.
std::size_t huge_block_held(std::size_t bytes, std::size_t written);

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(huge_block_allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) { huge_block_free(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};
