#include "actions/action_hooks.h"

ActionInterfaceHooks action_interface_hooks;

void actions_textures_list_update() {
    if (action_interface_hooks.textures_list_update) action_interface_hooks.textures_list_update();
}

void actions_texture_preview_update(bool reset_view) {
    if (action_interface_hooks.texture_preview_update) action_interface_hooks.texture_preview_update(reset_view);
}

void actions_elements_category_show() {
    if (action_interface_hooks.elements_category_show) action_interface_hooks.elements_category_show();
}

void actions_model_name_box_set(const std::string& name) {
    if (action_interface_hooks.model_name_box_set) action_interface_hooks.model_name_box_set(name);
}

Value actions_listitem_value(const Value& fallback) {
    return action_interface_hooks.listitem_value ? action_interface_hooks.listitem_value() : fallback;
}

void actions_program_mode_apply() {
    if (action_interface_hooks.program_mode_apply) action_interface_hooks.program_mode_apply();
}
