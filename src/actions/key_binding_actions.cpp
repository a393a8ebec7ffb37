/*
 * Instantiates one run function per row of the shortcut table, so that a plain function pointer
 * knows its row through the template index. A call passes key and control flag to store, which
 * writes them through the row's member pointers.
 */
#include "actions/key_binding_actions.h"

#include <array>
#include <utility>

#include "settings/settings_state.h"
#include "settings/shortcut_settings.h"

namespace {

constexpr std::size_t binding_count = shortcut_command_count + shortcut_camera_count;

void store(const ShortcutSetting& b, double key, bool control) {
    SettingsState& s = *app_settings();
    s.*b.key = key;
    // A row without a control member stores the key alone.
    if (b.control) s.*b.control = control;
}

template <std::size_t I>
Value run(const ScriptArgs& a) {
    store(shortcut_settings()[I], a.real(0), a.real(1) > 0.5);
    return {};
}

template <std::size_t... I>
std::array<ScriptRef, sizeof...(I)> make_scripts(std::index_sequence<I...>) {
    return {ScriptRef{shortcut_settings()[I].action, &run<I>}...};
}

}  // namespace

std::span<const ScriptRef> key_binding_action_scripts() {
    static const std::array<ScriptRef, binding_count> scripts =
        make_scripts(std::make_index_sequence<binding_count>());
    return scripts;
}
