// The script table: functions that controls, list items and undo entries store and run by a
// whole-number id. Ids start at 1 and stay valid for the whole run.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

// The arguments of one run: the values and their count. Reading past the end gives undefined.
struct ScriptArgs {
    const Value* values = nullptr;
    int count = 0;

    const Value& operator[](int i) const;
    double real(int i) const { return (*this)[i].real(); }
};

using Script = Value (*)(const ScriptArgs& args);

// Functions run as scripts, each giving undefined: script_of<f> calls f() and ignores the
// arguments, script_of_flag<f> passes the first as a flag (above 0.5), script_of_relative<f>
// passes the first two as numbers (a value and its add flag).
template <void (*F)()>
Value script_of(const ScriptArgs&) {
    F();
    return {};
}
template <void (*F)(bool)>
Value script_of_flag(const ScriptArgs& a) {
    F(a.real(0) > 0.5);
    return {};
}
template <void (*F)(double, double)>
Value script_of_relative(const ScriptArgs& a) {
    F(a.real(0), a.real(1));
    return {};
}

// Adds a script under its name and gives its id; a name added before keeps its first id and
// function.
int script_add(const char* name, Script fn);
bool script_exists(int id);
// The id of the script added under the name; -1 when none was.
int script_get_index(std::string_view name);
// The name the script was added under; "<undefined>" for an id that names none.
std::string script_get_name(int id);
// Runs the script with the arguments and gives its result; an id that names no script runs
// nothing and gives undefined.
Value script_execute(int id, const Value* args, int count);
Value script_execute(int id, std::initializer_list<Value> args = {});

// A script known by name before it has an id. It takes its id the first time one is asked
// for, so owners define these as constants and no start-up order matters.
struct ScriptRef {
    const char* name;
    Script fn;
    mutable int id_ = 0;

    int id() const {
        if (id_ == 0) id_ = script_add(name, fn);
        return id_;
    }
    operator int() const { return id(); }
};

// The names ScriptByName was made with so far, each once, in the order first seen.
std::vector<std::string> script_names_referred();
// Those of the names under which no script is added.
std::vector<std::string> script_names_unknown(const std::vector<std::string>& names);

// A script of a higher floor, known to a lower one only by name (a control that runs an action).
// The owner registers it at start-up; the id is looked up the first time it is found, then kept.
// noone while no script of that name is registered. Every name one is made with is noted, so
// that the start-up can check that each names a script (script_names_referred).
struct ScriptByName {
    const char* name = nullptr;
    mutable int id_ = 0;

    ScriptByName() = default;
    ScriptByName(const char* script_name);

    int id() const {
        if (id_ <= 0) {
            const int found = script_get_index(name);
            if (found < 0) return noone;
            id_ = found;
        }
        return id_;
    }
    operator int() const { return id(); }
};
