// Runtime lists and maps, referred to by whole-number ids (lists and maps count apart).
// An entry added as a list or map with the *_add_list / *_add_map calls (or marked) is owned:
// destroying the container destroys it too, so a decoded JSON tree goes with one destroy.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

int ds_list_create();
void ds_list_destroy(int list);
bool ds_list_exists(int list);
int ds_list_size(int list);
bool ds_list_empty(int list);
void ds_list_clear(int list);
void ds_list_add(int list, const Value& v);
void ds_list_add(int list, Value&& v);  // the same, taking it over
// Makes room for count entries in all, so that adding up to that many allocates nothing.
void ds_list_reserve(int list, std::size_t count);
// Moves the values into an empty list in one allocation; the lists and maps among them become
// owned. Readers build a whole list this way in one step.
void ds_list_fill(int list, Value* first, Value* last);
void ds_list_add_list(int list, int child);  // owned
void ds_list_add_map(int list, int child);   // owned
void ds_list_insert(int list, int pos, const Value& v);
void ds_list_set(int list, int pos, const Value& v);
void ds_list_replace(int list, int pos, const Value& v);
void ds_list_delete(int list, int pos);
Value ds_list_find_value(int list, int pos);  // undefined outside the list
int ds_list_find_index(int list, const Value& v);  // -1 when absent
void ds_list_mark_as_list(int list, int pos);
void ds_list_mark_as_map(int list, int pos);
void ds_list_copy(int dest, int source);  // shallow: copied entries are not owned
void ds_list_sort(int list, bool ascending);
// Direct read access for loops over large lists; null for a missing list.
const std::vector<Value>* ds_list_values(int list);

int ds_map_create();
void ds_map_destroy(int map);
bool ds_map_exists_id(int map);
int ds_map_size(int map);
bool ds_map_empty(int map);
void ds_map_clear(int map);
bool ds_map_exists(int map, const Value& key);
bool ds_map_add(int map, const Value& key, const Value& v);  // false when the key is taken
void ds_map_add_list(int map, const Value& key, int child);  // owned
void ds_map_add_map(int map, const Value& key, int child);   // owned
void ds_map_set(int map, const Value& key, const Value& v);
void ds_map_set(int map, Value&& key, Value&& v);  // the same, taking both over
// A member as a map holds it; owned as above.
struct MapMember {
    Value key;
    Value value;
    bool owned = false;
};
// Moves members[first..] into an empty map and drops them from the vector; their keys must be
// sorted and unique. Readers build a whole map this way in one step.
void ds_map_fill_sorted(int map, std::vector<MapMember>& members, std::size_t first);
// The same for all of members, whose block the map takes over; members is left empty.
void ds_map_take(int map, std::vector<MapMember>& members);
void ds_map_replace(int map, const Value& key, const Value& v);
void ds_map_replace_list(int map, const Value& key, int child);
void ds_map_replace_map(int map, const Value& key, int child);
void ds_map_delete(int map, const Value& key);
Value ds_map_find_value(int map, const Value& key);  // undefined when absent
// The value under a text key without copying either; null when absent. Valid until the entry
// changes or the map is cleared or destroyed.
const Value* ds_map_find_text(int map, std::string_view key);
Value ds_map_find_first(int map);
Value ds_map_find_next(int map, const Value& key);
Value ds_map_find_last(int map);
std::vector<Value> ds_map_keys(int map);
bool ds_map_is_list(int map, const Value& key);
bool ds_map_is_map(int map, const Value& key);
void ds_map_copy(int dest, int source);  // shallow: copied entries are not owned

// How many lists and maps are alive: tests use them to find leaks.
std::size_t ds_list_count();
std::size_t ds_map_count();
// Lists and maps the pools have room for, alive or free: the room of a large tree goes back once
// the tree is destroyed.
std::size_t ds_pool_room();
