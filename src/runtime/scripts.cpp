/*
 * Keeps the table in two halves that grow together: a vector holding each name and function at
 * position id - 1, and a hash map from name to id. Adding writes both; lookups by id go through
 * find_script and lookups by name through the map. A separate list collects the names that by-name
 * references were made with, so they can be checked against the map once scripts are added.
 * Nothing here takes a lock, so calls from several threads need their own ordering.
 */
#include "runtime/scripts.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct ScriptEntry {
    std::string name;
    Script fn;
};

// Looks names up as they come, without making a string of them first.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct ScriptTable {
    std::vector<ScriptEntry> entries;  // id - 1
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> by_name;
};

ScriptTable& script_table() {
    static auto* t = new ScriptTable();  // scripts may be looked up while statics are destroyed
    return *t;
}

// The pointer goes into the vector, so it holds only until the next script_add.
const ScriptEntry* find_script(int id) {
    const auto& entries = script_table().entries;
    if (id < 1 || std::size_t(id) > entries.size()) return nullptr;
    return &entries[std::size_t(id) - 1];
}

}  // namespace

const Value& ScriptArgs::operator[](int i) const {
    // Static, so the returned reference outlives the call.
    static const Value undefined;
    return values && i >= 0 && i < count ? values[i] : undefined;
}

int script_add(const char* name, Script fn) {
    ScriptTable& t = script_table();
    // One lookup serves both cases: 0 is a placeholder that the size after the push replaces, so
    // the first script gets 1 and the second 2.
    auto [it, added] = t.by_name.emplace(name ? name : "", 0);
    if (!added) return it->second;
    t.entries.push_back({it->first, fn});
    it->second = int(t.entries.size());
    return it->second;
}

bool script_exists(int id) { return find_script(id) != nullptr; }

int script_get_index(std::string_view name) {
    const auto& by_name = script_table().by_name;
    auto it = by_name.find(name);
    return it == by_name.end() ? -1 : it->second;
}

std::string script_get_name(int id) {
    const ScriptEntry* e = find_script(id);
    return e ? e->name : "<undefined>";
}

Value script_execute(int id, const Value* args, int count) {
    const ScriptEntry* e = find_script(id);
    if (!e || !e->fn) return {};
    Script fn = e->fn;  // the table may grow while the script runs
    return fn(ScriptArgs{args, count < 0 ? 0 : count});
}

Value script_execute(int id, std::initializer_list<Value> args) {
    return script_execute(id, args.begin(), int(args.size()));
}

namespace {

std::vector<const char*>& referred_names() {
    static auto* names = new std::vector<const char*>();  // made by statics of any unit, in any order
    return *names;
}

}  // namespace

ScriptByName::ScriptByName(const char* script_name) : name(script_name) {
    // Only the pointer is kept, so the text must outlive the list; string literals do.
    if (script_name) referred_names().push_back(script_name);
}

std::vector<std::string> script_names_referred() {
    std::vector<std::string> out;
    for (const char* name : referred_names())
        if (std::find(out.begin(), out.end(), name) == out.end()) out.emplace_back(name);
    return out;
}

std::vector<std::string> script_names_unknown(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names)
        if (script_get_index(name) < 0) out.push_back(name);
    return out;
}
