/*
 * Carries requests from the actions to interface records: each function looks up an id held in the
 * shared interface or list state and sets a flag or text on the record, leaving the work itself to
 * the record's owner. The program mode request goes through an installed function pointer instead.
 */
#include "actions/action_hooks.h"

#include "interface/interface_state.h"
#include "runtime/hook.h"
#include "ui/lists/list.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox.h"
#include "view/list_state.h"

void (*program_mode_apply_hook)() = nullptr;

void actions_textures_list_update() {
    if (List* list = rec<List>(app_interface()->textures_list)) list->update = true;
}

void actions_texture_preview_update(bool reset_view) {
    if (Preview* p = rec<Preview>(app_lists()->tex_preview)) {
        p->update = true;
        // Raised but not lowered here, so a later plain update does not cancel a view reset still
        // waiting.
        if (reset_view) p->reset_view = true;
    }
}

void actions_elements_category_show() {
    if (Category* elements = rec<Category>(app_interface()->assets_tab.elements)) elements->show = true;
}

void actions_model_name_box_set(const std::string& name) {
    if (Textbox* tbx = rec<Textbox>(app_interface()->assets_tab.model_properties.tbx_model_name)) tbx->text = name;
}

void actions_program_mode_apply() { hook_call(program_mode_apply_hook, "program_mode_apply_hook"); }
