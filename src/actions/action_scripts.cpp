/*
 * Gathers the script lists of the action families and enters each script in the shared table, then
 * checks the names by which other code refers to scripts against that table. Registration has to
 * come first, since a name counts as known only once its script is entered.
 */
#include "actions/action_scripts.h"

#include <cassert>
#include <span>

#include "actions/category_actions.h"
#include "actions/context_menu_actions.h"
#include "actions/image_export.h"
#include "actions/import_actions.h"
#include "actions/interface_setting_actions.h"
#include "actions/key_binding_actions.h"
#include "actions/menu_actions.h"
#include "actions/model_actions.h"
#include "actions/preview_actions.h"
#include "actions/recent_actions.h"
#include "actions/setting_actions.h"
#include "actions/texture_actions.h"
#include "actions/toolbar_actions.h"
#include "actions/tree_collapse_actions.h"
#include "actions/undo_actions.h"
#include "bridge/log.h"
#include "history/element_create_actions.h"
#include "history/uv_actions.h"
#include "runtime/scripts.h"

void actions_scripts_register() {
    // A new family of actions must be added to this array, or its scripts are not entered here and
    // running them by name finds nothing.
    const std::span<const ScriptRef> families[] = {
        undo_action_scripts(),        toolbar_action_scripts(),        element_create_action_scripts(),
        tree_collapse_action_scripts(), model_action_scripts(),        texture_action_scripts(),
        preview_action_scripts(),     image_export_action_scripts(),   setting_action_scripts(),
        interface_setting_action_scripts(), key_binding_action_scripts(), context_menu_action_scripts(),
        category_action_scripts(),    recent_action_scripts(),         import_action_scripts(),
        menu_action_scripts(),
    };
    // The returned id is dropped: the call is made for the table entry it creates.
    for (std::span<const ScriptRef> scripts : families)
        for (const ScriptRef& script : scripts) script.id();
    // The undoable actions below that a lower floor finds by name.
    script_action_el_uv_size.id();
}

bool actions_scripts_check() {
    // The whole list is logged before the assert, so a debug build stops with every unknown name
    // already in the log. With asserts compiled out, the caller learns of it from the false
    // result.
    const std::vector<std::string> unknown = script_names_unknown(script_names_referred());
    for (const std::string& name : unknown) log("Unknown action", name);
    // A misspelt name leaves its control doing nothing: caught here rather than by a user.
    assert(unknown.empty() && "an action is run by a name no action has");
    return unknown.empty();
}
