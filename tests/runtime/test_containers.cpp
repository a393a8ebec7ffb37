/*
 * Exercises lists and maps that are reached through integer ids, above all who frees what. An
 * entry added with ds_list_add_map or ds_map_add_list owns its container, which goes when the
 * entry is removed or overwritten or its holder is destroyed; a plain Value::list or Value::map
 * only refers to one. The containers are shared by the whole process, so tests compare counts with
 * a reading taken at their start, and a leak or a double free shows as a difference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/containers.h"

// Destruction runs down two levels: the root owns child, and child owns nested. The list held as a
// plain value survives and must be destroyed by hand.
TEST(Containers, DestroyingTheRootFreesOwnedEntriesOnly) {
    std::size_t lists = ds_list_count(), maps = ds_map_count();
    int root = ds_map_create();
    int child = ds_list_create();
    int nested = ds_map_create();
    int shared = ds_list_create();
    ds_list_add_map(child, nested);
    ds_map_add_list(root, "items", child);
    ds_map_add(root, "plain", Value::list(shared));  // not owned
    ds_map_destroy(root);
    EXPECT_FALSE(ds_list_exists(child));
    EXPECT_FALSE(ds_map_exists_id(nested));
    EXPECT_TRUE(ds_list_exists(shared));
    ds_list_destroy(shared);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
}

TEST(Containers, ANumberNeverEqualsAContainerId) {
    int l = ds_list_create();
    // The kind is part of a value's identity. Without that, a stored number that happens to match
    // a live id could be taken for a list.
    EXPECT_NE(Value(double(l)), Value::list(l));
    int m = ds_map_create();
    ds_map_add(m, "n", Value(double(l)));
    EXPECT_FALSE(ds_map_find_value(m, "n").is_list());
    ds_map_destroy(m);
    ds_list_destroy(l);
}

// If b were given a's old number, the add through the stale id would land in b and its size would
// be 1.
TEST(Containers, IdsAreNeverReused) {
    int a = ds_list_create();
    ds_list_destroy(a);
    int b = ds_list_create();
    EXPECT_NE(a, b);
    EXPECT_EQ(ds_list_size(a), 0);
    ds_list_add(a, 1);  // a stale id does nothing
    EXPECT_EQ(ds_list_size(b), 0);
    ds_list_destroy(b);
}

// Many thousands made and destroyed in waves, one of each wave kept for a while: every stale id
// stays dead and every live one keeps its contents.
TEST(Containers, IdsStayDeadOverManyThousands) {
    const std::size_t lists = ds_list_count(), maps = ds_map_count();
    std::vector<int> kept_lists, kept_maps, stale_lists, stale_maps;
    for (int wave = 0; wave < 4; ++wave) {
        std::vector<int> made_lists, made_maps;
        for (int i = 0; i < 5000; ++i) {
            made_lists.push_back(ds_list_create());
            made_maps.push_back(ds_map_create());
        }
        // Starting at 1 leaves the first list and map of the wave alive; they are filled below and
        // kept.
        for (std::size_t i = 1; i < made_lists.size(); ++i) {
            ds_list_destroy(made_lists[i]);
            ds_map_destroy(made_maps[i]);
            stale_lists.push_back(made_lists[i]);
            stale_maps.push_back(made_maps[i]);
        }
        ds_list_add(made_lists[0], wave);
        ds_map_add(made_maps[0], "wave", wave);
        kept_lists.push_back(made_lists[0]);
        kept_maps.push_back(made_maps[0]);
        // Wave 0's pair has lived through later creations and destructions by now, so an id that
        // was held for long is also checked as stale. This is why the final loop starts at wave 1.
        if (wave == 2) {
            ds_list_destroy(kept_lists[0]);
            ds_map_destroy(kept_maps[0]);
            stale_lists.push_back(kept_lists[0]);
            stale_maps.push_back(kept_maps[0]);
        }
    }
    // List ids only grow, so one made last must be above all the stale ones, including those from
    // the last wave.
    const int newest = ds_list_create();
    for (int id : stale_lists) {
        ASSERT_FALSE(ds_list_exists(id)) << id;
        EXPECT_LT(id, newest);
    }
    for (int id : stale_maps) ASSERT_FALSE(ds_map_exists_id(id)) << id;
    for (int wave = 1; wave < 4; ++wave) {
        EXPECT_EQ(ds_list_find_value(kept_lists[std::size_t(wave)], 0), Value(wave));
        EXPECT_EQ(ds_map_find_value(kept_maps[std::size_t(wave)], "wave"), Value(wave));
        ds_list_destroy(kept_lists[std::size_t(wave)]);
        ds_map_destroy(kept_maps[std::size_t(wave)]);
    }
    ds_list_destroy(newest);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
}

// A large model holds hundreds of thousands of lists and maps at once; once they are gone, their
// room goes back.
TEST(Containers, HundredsOfThousandsLiveAtOnce) {
    const std::size_t lists = ds_list_count(), maps = ds_map_count(), room = ds_pool_room();
    std::vector<int> made_lists, made_maps;
    for (int i = 0; i < 300000; ++i) {
        made_lists.push_back(ds_list_create());
        made_maps.push_back(ds_map_create());
        ds_list_add(made_lists.back(), i);
        ds_map_add(made_maps.back(), "i", i);
    }
    // Steps of 997 sample 301 of the 300000 pairs, enough to spot contents mixed up between ids.
    for (int i = 0; i < 300000; i += 997) {
        ASSERT_EQ(ds_list_find_value(made_lists[std::size_t(i)], 0), Value(i));
        ASSERT_EQ(ds_map_find_value(made_maps[std::size_t(i)], "i"), Value(i));
    }
    for (int id : made_lists) ds_list_destroy(id);
    for (int id : made_maps) ds_map_destroy(id);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
    // 600000 containers were made and destroyed, so growth must stay below half that number; some
    // room may be kept.
    EXPECT_LT(ds_pool_room(), room + 300000);
}

TEST(Containers, ListOperations) {
    int l = ds_list_create();
    ds_list_add(l, 3);
    ds_list_add(l, "b");
    // The insert moves the others up, giving 1, 3, "b". A search without a match gives -1, and
    // reading past the end gives undefined.
    ds_list_insert(l, 0, 1);
    EXPECT_EQ(ds_list_size(l), 3);
    EXPECT_EQ(ds_list_find_index(l, "b"), 2);
    EXPECT_EQ(ds_list_find_index(l, 7), -1);
    EXPECT_TRUE(ds_list_find_value(l, 5).is_undefined());
    ds_list_delete(l, 0);
    EXPECT_EQ(ds_list_find_value(l, 0).real(), 3);
    // The list is 3, "b" here, so writing index 4 fills 2 and 3 with zeros and leaves five
    // entries.
    ds_list_set(l, 4, 9);  // pads with zeros
    EXPECT_EQ(ds_list_size(l), 5);
    EXPECT_EQ(ds_list_find_value(l, 3).real(), 0);
    ds_list_destroy(l);
}

TEST(Containers, MapCopyIsShallowAndSeparate) {
    int a = ds_map_create();
    int inner = ds_list_create();
    ds_map_add(a, "k", "v");
    ds_map_add_list(a, "l", inner);
    int b = ds_map_create();
    // Both maps now hold the same list id, but only a's entry owns it. If ownership were copied
    // too, destroying b would free inner while a still refers to it.
    ds_map_copy(b, a);
    ds_map_replace(b, "k", "w");
    EXPECT_EQ(ds_map_find_value(a, "k").str(), "v");
    ds_map_destroy(b);  // copied entries are not owned
    EXPECT_TRUE(ds_list_exists(inner));
    ds_map_destroy(a);
    EXPECT_FALSE(ds_list_exists(inner));
}

TEST(Containers, MapIteration) {
    int m = ds_map_create();
    ds_map_add(m, "b", 2);
    ds_map_add(m, "a", 1);
    // Adding an existing key is refused and keeps the old value; ds_map_set is the call that
    // overwrites.
    EXPECT_FALSE(ds_map_add(m, "a", 5));
    EXPECT_EQ(ds_map_find_value(m, "a").real(), 1);
    int n = 0;
    // An undefined key marks the end of the walk.
    for (Value k = ds_map_find_first(m); !k.is_undefined(); k = ds_map_find_next(m, k)) ++n;
    EXPECT_EQ(n, 2);
    ds_map_destroy(m);
}

// Ownership follows its entry through inserts, deletes, sets and sorts, in lists that held
// only plain values before.
TEST(Containers, OwnershipFollowsItsEntry) {
    std::size_t lists = ds_list_count(), maps = ds_map_count();
    int l = ds_list_create();
    ds_list_add(l, 2);
    ds_list_add(l, 1);
    ds_list_add_map(l, ds_map_create());  // 2
    ds_list_insert(l, 0, 5);              // the map moves to 3
    ds_list_add(l, 0);
    ds_list_delete(l, 1);                 // the map moves to 2
    ds_list_sort(l, true);                // numbers: map id sorts as its number
    int kept = ds_map_create();
    ds_list_add(l, Value::map(kept));     // not owned
    ds_list_set(l, 7, 3);                 // padding past the end owns nothing
    // Sorting may have moved the owned map again, so its ownership must have moved along: it goes
    // here, while kept stays.
    ds_list_destroy(l);
    EXPECT_TRUE(ds_map_exists_id(kept));
    ds_map_destroy(kept);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);

    int m = ds_map_create();
    std::vector<MapMember> members;
    members.push_back(MapMember{"x", 1});
    members.push_back(MapMember{"a", Value::list(ds_list_create()), true});
    members.push_back(MapMember{"b", "t"});
    // The last argument is the first member to take. "a" and "b" move into the map and leave the
    // vector, so only "x" remains. The members taken are already in key order, and the true on "a"
    // makes its list owned.
    ds_map_fill_sorted(m, members, 1);
    EXPECT_EQ(members.size(), 1u);
    EXPECT_EQ(ds_map_size(m), 2);
    EXPECT_EQ(ds_map_find_first(m), Value("a"));
    EXPECT_EQ(ds_map_find_next(m, "a"), Value("b"));
    ds_map_set(m, "c", 4);
    ds_map_set(m, "a", 5);  // the owned list goes
    EXPECT_EQ(ds_map_find_last(m), Value("c"));
    ds_map_destroy(m);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
}

// A large map given its keys out of order (a hostile file's object) keeps every map operation
// and the ownership of its entries.
TEST(Containers, ALargeMapFilledOutOfOrderBehavesLikeASmallOne) {
    std::size_t lists = ds_list_count(), maps = ds_map_count();
    int m = ds_map_create();
    const int n = 3000;
    // Keys arrive from 2999 down to 0, so each one belongs before all those already there. Every
    // hundredth key owns a list, 30 in all.
    for (int i = n - 1; i >= 0; --i) {
        if (i % 100 == 0) ds_map_add_list(m, i, ds_list_create());
        else ds_map_add(m, i, i * 2);
    }
    EXPECT_FALSE(ds_map_add(m, 7, 0));
    EXPECT_EQ(ds_map_size(m), n);
    EXPECT_EQ(ds_map_find_value(m, 7), Value(14));
    EXPECT_EQ(ds_map_find_first(m), Value(0));
    EXPECT_EQ(ds_map_find_next(m, 41), Value(42));
    EXPECT_EQ(ds_map_find_last(m), Value(n - 1));
    ds_map_set(m, 100, 1);  // the owned list goes
    ds_map_delete(m, 200);  // and this one
    // 3000 / 100 = 30 lists, less the one overwritten at key 100 and the one deleted at key 200,
    // leaves 28.
    EXPECT_EQ(ds_list_count(), lists + n / 100 - 2);
    EXPECT_FALSE(ds_map_exists(m, 200));
    std::vector<Value> keys = ds_map_keys(m);
    ASSERT_EQ(keys.size(), std::size_t(n - 1));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    int copy = ds_map_create();
    ds_map_copy(copy, m);
    EXPECT_EQ(ds_map_size(copy), n - 1);
    EXPECT_EQ(ds_map_find_value(copy, 2999), Value(5998));
    ds_map_destroy(copy);
    // Clearing must also free the 28 lists still owned; the final count would show any left
    // behind.
    ds_map_clear(m);
    EXPECT_EQ(ds_map_size(m), 0);
    ds_map_set(m, "a", 1);
    EXPECT_EQ(ds_map_find_first(m), Value("a"));
    ds_map_destroy(m);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
}
