/*
 * Builds a constant table of key bindings at compile time and hands it out as a read-only view.
 * Each row ties the names of a binding to the SettingsState members that store it, so the defaults
 * are written through the same rows that other code reads. Writing them needs the application
 * record to exist.
 */
#include "settings/shortcut_settings.h"

#include "runtime/input.h"

namespace {

using S = SettingsState;

// The caption is passed separately because it drops the underscores: remove_elements gives
// "key_remove_elements" but "settingskeyremoveelements".
#define COMMAND(name, caption, key, control)                                                                    \
    ShortcutSetting {                                                                                          \
        "key_" #name, "key_" #name "_control", "action_setting_key_" #name, "settingskey" caption,             \
            &S::setting_key_##name, &S::setting_key_##name##_control, key, control                             \
    }
#define CAMERA(name, key)                                                                                       \
    ShortcutSetting {                                                                                          \
        "key_" #name, nullptr, "action_setting_key_" #name, "settingskey" #name, &S::setting_key_##name, nullptr, \
            key, false                                                                                         \
    }

// The commands must come before the camera keys. A key may repeat: R is remove_elements with
// Control, tool_rotate without it, and the camera's reset.
constexpr ShortcutSetting table[] = {
    COMMAND(open, "open", 'O', true),
    COMMAND(save, "save", 'S', true),
    COMMAND(undo, "undo", 'Z', true),
    COMMAND(redo, "redo", 'Y', true),
    COMMAND(remove_elements, "removeelements", 'R', true),
    COMMAND(duplicate_elements, "duplicateelements", 'D', true),
    COMMAND(select_elements, "selectelements", 'A', true),
    COMMAND(uv_editor, "uveditor", 'E', true),
    COMMAND(tool_select, "toolselect", 'W', false),
    COMMAND(tool_pivot, "toolpivot", 'Q', false),
    COMMAND(tool_move, "toolmove", 'G', false),
    COMMAND(tool_rotate, "toolrotate", 'R', false),
    COMMAND(tool_scale, "toolscale", 'S', false),
    COMMAND(tool_transform, "tooltransform", 'T', false),
    COMMAND(snap, "snap", 'F', false),
    COMMAND(edit_snap, "editsnap", 'F', true),
    CAMERA(forward, 'W'),
    CAMERA(back, 'S'),
    CAMERA(left, 'A'),
    CAMERA(right, 'D'),
    CAMERA(ascend, 'E'),
    CAMERA(descend, 'Q'),
    CAMERA(reset, 'R'),
    CAMERA(fast, vk_space),
    CAMERA(slow, vk_lshift),
};

#undef COMMAND
#undef CAMERA

// A row added or dropped without changing the counts (16 + 9 = 25) stops the build; the order of
// the rows is not checked.
static_assert(std::size(table) == shortcut_command_count + shortcut_camera_count);

}  // namespace

std::span<const ShortcutSetting> shortcut_settings() { return table; }

void shortcut_settings_default() {
    SettingsState& a = *app_settings();
    for (const ShortcutSetting& s : table) {
        a.*s.key = s.default_key;
        // Camera rows have a null control pointer, which must not be dereferenced.
        if (s.control) a.*s.control = s.default_control;
    }
}
