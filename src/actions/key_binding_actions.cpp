#include "actions/key_binding_actions.h"

#include <array>
#include <iterator>
#include <utility>

#include "settings/settings_state.h"

namespace {

using S = SettingsState;

struct Binding {
    const char* script;  // the action's name
    double S::*key;
    bool S::*control;  // null for a camera binding
};

constexpr Binding bindings[] = {
    {"action_setting_key_open", &S::setting_key_open, &S::setting_key_open_control},
    {"action_setting_key_save", &S::setting_key_save, &S::setting_key_save_control},
    {"action_setting_key_undo", &S::setting_key_undo, &S::setting_key_undo_control},
    {"action_setting_key_redo", &S::setting_key_redo, &S::setting_key_redo_control},
    {"action_setting_key_remove_elements", &S::setting_key_remove_elements, &S::setting_key_remove_elements_control},
    {"action_setting_key_duplicate_elements", &S::setting_key_duplicate_elements,
     &S::setting_key_duplicate_elements_control},
    {"action_setting_key_select_elements", &S::setting_key_select_elements, &S::setting_key_select_elements_control},
    {"action_setting_key_uv_editor", &S::setting_key_uv_editor, &S::setting_key_uv_editor_control},
    {"action_setting_key_tool_select", &S::setting_key_tool_select, &S::setting_key_tool_select_control},
    {"action_setting_key_tool_pivot", &S::setting_key_tool_pivot, &S::setting_key_tool_pivot_control},
    {"action_setting_key_tool_move", &S::setting_key_tool_move, &S::setting_key_tool_move_control},
    {"action_setting_key_tool_rotate", &S::setting_key_tool_rotate, &S::setting_key_tool_rotate_control},
    {"action_setting_key_tool_scale", &S::setting_key_tool_scale, &S::setting_key_tool_scale_control},
    {"action_setting_key_tool_transform", &S::setting_key_tool_transform, &S::setting_key_tool_transform_control},
    {"action_setting_key_snap", &S::setting_key_snap, &S::setting_key_snap_control},
    {"action_setting_key_edit_snap", &S::setting_key_edit_snap, &S::setting_key_edit_snap_control},
    {"action_setting_key_forward", &S::setting_key_forward, nullptr},
    {"action_setting_key_back", &S::setting_key_back, nullptr},
    {"action_setting_key_left", &S::setting_key_left, nullptr},
    {"action_setting_key_right", &S::setting_key_right, nullptr},
    {"action_setting_key_ascend", &S::setting_key_ascend, nullptr},
    {"action_setting_key_descend", &S::setting_key_descend, nullptr},
    {"action_setting_key_reset", &S::setting_key_reset, nullptr},
    {"action_setting_key_fast", &S::setting_key_fast, nullptr},
    {"action_setting_key_slow", &S::setting_key_slow, nullptr},
};
constexpr std::size_t binding_count = std::size(bindings);

void store(const Binding& b, double key, bool control) {
    SettingsState& s = *app_settings();
    s.*b.key = key;
    if (b.control) s.*b.control = control;
}

template <std::size_t I>
Value run(const ScriptArgs& a) {
    store(bindings[I], a.real(0), a.real(1) > 0.5);
    return {};
}

template <std::size_t... I>
constexpr std::array<ScriptRef, sizeof...(I)> make_scripts(std::index_sequence<I...>) {
    return {ScriptRef{bindings[I].script, &run<I>}...};
}

constinit const std::array<ScriptRef, binding_count> scripts = make_scripts(std::make_index_sequence<binding_count>());

constexpr std::string_view prefix = "action_setting_key_";

}  // namespace

std::span<const ScriptRef> key_binding_action_scripts() { return scripts; }

bool action_setting_key(std::string_view name, double key, bool control) {
    for (const Binding& b : bindings)
        if (std::string_view(b.script).substr(prefix.size()) == name) {
            store(b, key, control);
            return true;
        }
    return false;
}
