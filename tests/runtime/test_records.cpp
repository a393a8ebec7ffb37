#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "runtime/records.h"

namespace {

// Two scratch types at indexes no test of the real types uses here.
constexpr int type_a = 22;
constexpr int type_b = 20;

struct Node : Record {
    std::vector<int> children;
};

std::vector<std::string> events;

void node_destroy(Record& r) {
    events.push_back("destroy " + std::to_string(r.id));
    EXPECT_TRUE(instance_exists(r.id));
    for (int c : static_cast<Node&>(r).children) instance_destroy(c);
    instance_destroy(r.id);  // a nested destroy of itself does nothing
}

// A record whose size packs into no power of two, so large blocks end in part of a slot.
struct Bulky : Record {
    std::array<unsigned char, 3000> bytes{};
};

void node_create(Record& r) { events.push_back("create " + std::to_string(r.id)); }

struct Types : ::testing::Test {
    void SetUp() override {
        events.clear();
        record_type_set(type_a, {"node", &record_make<Node>, node_create, node_destroy});
        record_type_set(type_b, {"plain", nullptr, nullptr, nullptr});
    }
    void TearDown() override {
        instance_destroy_all();
        record_type_set(type_a, {});
        record_type_set(type_b, {});
    }
};

}  // namespace

TEST_F(Types, CreateRunsBeforeNewReturnsAndIdsGrow) {
    int a = instance_create(type_a);
    int b = instance_create(type_a);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(events, (std::vector<std::string>{"create " + std::to_string(a), "create " + std::to_string(b)}));
    EXPECT_EQ(instance_create(99), noone);
}

TEST_F(Types, NestedDestroysRunEachHandlerOnce) {
    int root = instance_create(type_a);
    int child = instance_create(type_a);
    int grandchild = instance_create(type_a);
    static_cast<Node*>(instance_find(root))->children = {child};
    static_cast<Node*>(instance_find(child))->children = {grandchild, root};  // a cycle ends too
    events.clear();
    instance_destroy(root);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(instance_exists(root));
    EXPECT_FALSE(instance_exists(child));
    EXPECT_FALSE(instance_exists(grandchild));
    instance_destroy(root);  // a second destroy does nothing
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Types, WalksGoNewestFirstAndSkipRecordsDestroyedMeanwhile) {
    int a = instance_create(type_b);
    int b = instance_create(type_b);
    int c = instance_create(type_b);
    std::vector<int> seen;
    for (int id : instance_ids(type_b)) {
        if (!instance_exists(id)) continue;
        seen.push_back(id);
        if (id == c) instance_destroy(b);
        if (id == a) instance_create(type_b);  // made during the walk: not visited
    }
    EXPECT_EQ(seen, (std::vector<int>{c, a}));
    EXPECT_EQ(instance_number(type_b), 3);
}

TEST_F(Types, SlotsComeBackButIdsNever) {
    std::set<int> handed_out;
    std::vector<int> alive;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const int id = instance_create(type_a);
            ASSERT_TRUE(handed_out.insert(id).second);
            static_cast<Node*>(instance_find(id))->children.assign(3, id);  // memory of its own to leak
            alive.push_back(id);
        }
        // Every other one goes; a record made next takes the slot freed last.
        std::vector<int> kept;
        Record* freed_last = nullptr;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            if (i % 2) {
                kept.push_back(alive[i]);
                continue;
            }
            freed_last = instance_find(alive[i]);
            instance_destroy(alive[i]);
        }
        alive = kept;
        const int again = instance_create(type_a);
        EXPECT_EQ(instance_find(again), freed_last);
        EXPECT_TRUE(handed_out.insert(again).second);
        alive.push_back(again);
        EXPECT_EQ(instance_ids(type_a), std::vector<int>(alive.rbegin(), alive.rend()));
        EXPECT_EQ(instance_number(type_a), int(alive.size()));
    }
}

TEST_F(Types, LargeBlocksHandOutWholeSeparateSlots) {
    record_type_set(type_b, {"bulky", &record_make<Bulky>, nullptr, nullptr});
    // Enough that the pool's blocks grow past a few megabytes.
    std::vector<Bulky*> made;
    for (int i = 0; i < 3000; ++i) {
        auto* r = static_cast<Bulky*>(instance_find(instance_create(type_b)));
        ASSERT_NE(r, nullptr);
        r->bytes.fill(static_cast<unsigned char>(i));  // a slot reaching past its block fails here under ASan
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r) % alignof(Bulky), 0u);
        made.push_back(r);
    }
    std::vector<Bulky*> sorted = made;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(reinterpret_cast<std::byte*>(sorted[i]) - reinterpret_cast<std::byte*>(sorted[i - 1]),
                  std::ptrdiff_t(sizeof(Bulky)));
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_EQ(made[i]->bytes.front() + made[i]->bytes.back(), 2 * (i % 256)) << i;
}

// Given back, the pages that lie wholly in free slots leave the resident set; the records alive
// keep every byte, and slots handed out again on those pages work as new.
TEST_F(Types, PagesOfFreeSlotsGoBackToTheSystem) {
    record_type_set(type_b, {"bulky", &record_make<Bulky>, nullptr, nullptr});
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::size_t slot = (sizeof(Bulky) + alignof(Bulky) - 1) / alignof(Bulky) * alignof(Bulky);
    std::vector<int> ids;
    for (int i = 0; i < 3000; ++i) {
        ids.push_back(instance_create(type_b));
        static_cast<Bulky*>(instance_find(ids.back()))->bytes.fill(static_cast<unsigned char>(i % 251 + 1));
    }
    // Every tenth stays.
    std::vector<std::uintptr_t> freed;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (i % 10) {
            freed.push_back(reinterpret_cast<std::uintptr_t>(instance_find(ids[i])));
            instance_destroy(ids[i]);
        }
    std::sort(freed.begin(), freed.end());
    // The whole pages inside runs of free slots side by side.
    std::vector<std::uintptr_t> pages;
    for (std::size_t i = 0; i < freed.size();) {
        std::size_t j = i + 1;
        while (j < freed.size() && freed[j] == freed[j - 1] + slot) ++j;
        for (std::uintptr_t p = (freed[i] + page - 1) / page * page; p + page <= freed[j - 1] + slot; p += page)
            pages.push_back(p);
        i = j;
    }
    ASSERT_GT(pages.size(), 500u);
    auto resident = [&] {
        std::size_t n = 0;
        for (std::uintptr_t p : pages) {
            unsigned char in = 0;
            EXPECT_EQ(mincore(reinterpret_cast<void*>(p), page, &in), 0);
            n += in & 1;
        }
        return n;
    };
    EXPECT_EQ(resident(), pages.size());
    records_give_back();
    EXPECT_EQ(resident(), 0u);
    for (std::size_t i = 0; i < ids.size(); i += 10) {
        const auto& bytes = static_cast<Bulky*>(instance_find(ids[i]))->bytes;
        ASSERT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](unsigned char b) { return b == i % 251 + 1; })) << i;
    }
    for (int i = 0; i < 2700; ++i) static_cast<Bulky*>(instance_find(instance_create(type_b)))->bytes.fill(7);
}

TEST_F(Types, IdsRunToTheTopOfTheirRangeAndThenMakingFails) {
    // In a child process: the ids it uses up are gone for good.
    const auto child = [] {
        instance_next_id_set(INT_MAX - 1);
        const int below = instance_create(type_a);
        const int top = instance_create(type_b);
        const int over = instance_create(type_a);
        instance_destroy(below);
        const bool ok = below == INT_MAX - 1 && top == INT_MAX && over == noone && instance_ids_left() == 0 &&
                        !instance_exists(below) && instance_exists(top) && instance_create(type_b) == noone &&
                        instance_ids(type_b).back() == top;
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
