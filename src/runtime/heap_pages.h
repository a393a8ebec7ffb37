// Large builds on the heap in 2 MB pages. Reading a large model file makes millions of small
// blocks in memory the process has never touched; the system maps that memory a 4 KB page at a
// time as it is first written, and on a virtual machine each of those faults costs more than
// the reading done in the page. While a HeapHugePages lives, the heap grows in large steps and
// each step is asked to come in 2 MB pages, one fault each.
#pragma once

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
