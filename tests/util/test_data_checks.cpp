/*
 * Runs the array helpers, container id checks, record creation and yes/no texts on small inputs
 * and compares the results with fixed expectations. Lists, maps, records and the record type table
 * live outside the tests, so a test that adds to them also cleans up before it ends. An ASSERT
 * stands where later lines would otherwise use a bad index or record id.
 */
#include <gtest/gtest.h>

#include "runtime/containers.h"
#include "runtime/records.h"
#include "util/data_checks.h"

namespace {

TEST(DataChecks, ArrayAndCopy) {
    EXPECT_TRUE(array().empty());
    Array a = array(5, "text", 2.5);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], Value(5));
    EXPECT_EQ(a[1], Value("text"));

    Array copy = array_copy_1d(a);
    // Writing into the copy and then reading the original shows that the two share no storage.
    copy[0] = Value(9);
    EXPECT_EQ(a[0], Value(5));
    EXPECT_TRUE(array_copy_1d(Value(3)).empty());
    EXPECT_TRUE(array_copy_1d(Array()).empty());
    std::array<double, 3> point{1, 2, 3};
    auto point_copy = array_copy_1d(point);
    point_copy[1] = 7;
    EXPECT_EQ(point[1], 2);
}

TEST(DataChecks, ArrayAdd) {
    Array a = array(1, 2);
    Array& same = array_add(a, 4);
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a, array(1, 2, 4));
    array_add(a, array(8, 9));  // one level: two elements
    EXPECT_EQ(a, array(1, 2, 4, 8, 9));
    EXPECT_EQ(array_add(Value(0), "x"), array("x"));  // not an array: a new one
    EXPECT_EQ(array_add(Value(), array(1, 2)), array(1, 2));
    Array b = array(1, 2);
    array_add(b, b);  // adding to itself doubles once and ends
    EXPECT_EQ(b, array(1, 2, 1, 2));
}

TEST(DataChecks, CompareValue) {
    // Numbers match within a small tolerance: 0.00001 away from 0 still passes, 0.1 does not.
    EXPECT_TRUE(array_compare_value(array(0, 0.000005, -0.00001), 0));
    EXPECT_FALSE(array_compare_value(array(0, 0.1, 0), 0));
    EXPECT_FALSE(array_compare_value(array(0, "0"), 0));
    EXPECT_TRUE(array_compare_value(array("a", "a"), "a"));
    // With no elements nothing can differ, so an empty array passes; a value that is no array
    // passes too, even 3 against 5.
    EXPECT_TRUE(array_compare_value(Array(), 5));
    EXPECT_TRUE(array_compare_value(Value(3), 5));
    EXPECT_TRUE(array_compare_value(std::array<double, 3>{1, 1, 1.000001}, 1));
    EXPECT_FALSE(array_compare_value(std::array<double, 3>{1, 1, 2}, 1));
}

TEST(DataChecks, ListDeleteValue) {
    int list = ds_list_create();
    for (const char* v : {"a", "b", "a"}) ds_list_add(list, v);
    // Just the first match goes: a, b, a becomes b, a, with the later elements moved up.
    ds_list_delete_value(list, "a");
    ASSERT_EQ(ds_list_size(list), 2);
    EXPECT_EQ(ds_list_find_value(list, 0), Value("b"));
    EXPECT_EQ(ds_list_find_value(list, 1), Value("a"));
    ds_list_delete_value(list, "zz");
    EXPECT_EQ(ds_list_size(list), 2);
    ds_list_destroy(list);
}

TEST(DataChecks, OnlyALiveContainerIdIsValid) {
    int list = ds_list_create();
    int map = ds_map_create();
    // A plain number equal to a live id is data, not a container.
    EXPECT_FALSE(ds_list_valid(Value(list)));
    EXPECT_FALSE(ds_map_valid(Value(map)));
    EXPECT_FALSE(ds_list_valid(Value(std::to_string(list))));
    EXPECT_FALSE(ds_list_valid(Value()));
    EXPECT_TRUE(ds_list_valid(Value::list(list)));
    EXPECT_TRUE(ds_map_valid(Value::map(map)));
    EXPECT_FALSE(ds_list_valid(Value::map(map)));
    EXPECT_FALSE(ds_map_valid(Value::list(list)));
    ds_list_destroy(list);
    ds_map_destroy(map);
    EXPECT_FALSE(ds_list_valid(Value::list(list)));
    EXPECT_FALSE(ds_map_valid(Value::map(map)));
}

// Goes up by one with each create call, so a record holding the current number proves that create
// ran on it.
int created_value = 0;
struct Probe : Record {
    static constexpr int object_index = record_type_count - 1;
    int value = 0;
};

TEST(DataChecks, NewRecordRunsCreate) {
    // The type must be registered before new_record can make one. The cast in the create function
    // holds because record_make<Probe> supplies this type's records.
    record_type_set(Probe::object_index, {"probe", record_make<Probe>,
                                          [](Record& r) { static_cast<Probe&>(r).value = ++created_value; }, nullptr});
    int id = new_record(Probe::object_index);
    ASSERT_TRUE(instance_exists(id));
    // Compared before the next record is made, since that raises created_value again while this
    // record keeps its number.
    EXPECT_EQ(rec<Probe>(id)->value, created_value);
    int next = new_record(Probe::object_index);
    EXPECT_GT(next, id);
    EXPECT_EQ(new_record(-1), noone);
    instance_destroy(id);
    instance_destroy(next);
    record_type_set(Probe::object_index, {});
}

TEST(DataChecks, YesNo) {
    EXPECT_EQ(yesno(1), "yes");
    EXPECT_EQ(yesno(true), "yes");
    EXPECT_EQ(yesno(0), "no");
    // The limit is strict: 0.5 is still "no", and a value just above it is "yes".
    EXPECT_EQ(yesno(0.5), "no");
    EXPECT_EQ(yesno(0.50001), "yes");
    enums();
    macros();
}

}  // namespace
