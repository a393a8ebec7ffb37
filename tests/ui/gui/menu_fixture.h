// The fixture of the menu tests: a 400 x 400 window whose whole interface is the menus, the
// menus' start state, the actions registered, a stand-in script that records its runs, and the
// trace of a frame.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actions/category_actions.h"
#include "actions/context_menu_actions.h"
#include "actions/texture_actions.h"
#include "actions/tree_collapse_actions.h"
#include "history/element_create_actions.h"
#include "interface/menu_startup.h"
#include "ui/lists/list.h"
#include "interface/panel_startup.h"
#include "runtime/control_trace.h"
#include "runtime/scripts.h"
#include "support/control_fixture.h"
#include "support/test_support.h"

// Registers the actions the catalogue's menus run, and no others: suites after these register
// stand-ins of their own under the other actions' names.
inline void menu_actions_register() {
    for (auto family : {context_menu_action_scripts(), category_action_scripts(), texture_action_scripts(),
                        tree_collapse_action_scripts(), element_create_action_scripts()})
        for (const ScriptRef& script : family) script.id();
}

// What the stand-in was run with, one entry a run.
inline std::vector<std::vector<Value>> menu_runs;

inline Value menu_record(const ScriptArgs& a) {
    menu_runs.emplace_back(a.values, a.values + a.count);
    return {};
}

struct MenuTest : ControlTest {
    int stand_in = noone;
    MenuTest() { width = height = 400; }
    void SetUp() override {
        ControlTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        menu_actions_register();
        app_startup_interface_context_menu();
        listitem_value = noone;  // the lists' start state, without the main menu's rows
        app_startup_interface_menus();
        app_startup_interface_button_menus();
        stand_in = script_add("test_menu_stand_in", menu_record);
        menu_runs.clear();
    }
    // The names of the controls one frame of draw traced, each with its box.
    template <class Draw>
    std::vector<std::string> traced(Draw&& draw) {
        std::istringstream in(trace_controls([&] { frame(draw); }));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};
