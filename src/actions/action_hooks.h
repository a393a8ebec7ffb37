// What the actions ask of the interface records (the texture list, the texture preview, the
// model-name box, the list being run) and of the application shell (applying the program mode).
// Their owners install these at start-up; until then, and in tests without
// an interface, an action's request to a hook that is not installed does nothing.
#pragma once
#include <string>

#include "runtime/value.h"

struct ActionInterfaceHooks {
    // textures_list.update = true: the texture list makes its rows again at the next Step.
    void (*textures_list_update)() = nullptr;
    // tex_preview.update = true, and with reset_view also tex_preview.reset_view = true.
    void (*texture_preview_update)(bool reset_view) = nullptr;
    // assets.elements.show = true: the Elements category of the assets tab opens.
    void (*elements_category_show)() = nullptr;
    // assets.model_properties.tbx_model_name.text = name.
    void (*model_name_box_set)(const std::string& name) = nullptr;
    // listitem_value: the value of the list row being drawn or run.
    Value (*listitem_value)() = nullptr;
    // app_update_program_mode(): shows the tabs and makes active the camera of program_mode.
    void (*program_mode_apply)() = nullptr;
};

extern ActionInterfaceHooks action_interface_hooks;

// The hooks, each called only when installed.
void actions_textures_list_update();
void actions_texture_preview_update(bool reset_view);
void actions_elements_category_show();
void actions_model_name_box_set(const std::string& name);
// listitem_value; fallback when the hook is not installed.
Value actions_listitem_value(const Value& fallback);
void actions_program_mode_apply();
