#include "app/element_editor_update.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/app.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "render/render_frame.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"

namespace {

void enable(std::initializer_list<int> categories, bool on) {
    for (int id : categories)
        if (Category* c = rec<Category>(id)) c->enabled = on;
}

}  // namespace

void app_update_el_edit() {
    app_update_el_edit_tabs();
    app_update_el_edit_select();
}

void app_update_el_edit_tabs() {
    if (el_edit_amount > 0) tab_show(app->element_editor);
    else tab_close(app->element_editor);
}

// Runs once per element of a large selection, so it reads the selection counts rather than the
// model.
void app_update_el_edit_select() {
    const ElementEditorTab& e = app->element_editor_tab;
    enable({e.pivot_offset.category, e.size.category, e.bend.category, e.appearance.category, e.wind.category,
            e.orrelan},
           false);
    if (el_selected_parts() > 0) enable({e.bend.category, e.orrelan}, true);
    if (el_selected_shapes() > 0)
        enable({e.pivot_offset.category, e.size.category, e.appearance.category, e.wind.category}, true);

    // A plane has no length to step through.
    const ModelElement* el = element_get(el_edit);
    if (!el || el->is_part()) return;
    if (el->type == "block") textbox_ring({e.size.tbx_width, e.size.tbx_length, e.size.tbx_height});
    else textbox_ring({e.size.tbx_width, e.size.tbx_height});
}

void app_update_name_warning() {
    App& a = *app;
    a.warning_empty_part_names = false;
    a.warning_same_part_names = false;
    // Counted once, so a model of many parts costs no more than a walk over it; the names stay
    // as they are meanwhile, so the count refers to them rather than copying them.
    std::unordered_map<std::string_view, int> uses;
    uses.reserve(std::size_t(instance_number(obj_model_element)));
    with_all<ModelElement>([&](ModelElement& el) {
        el.name_duplicate = false;
        el.name_empty = false;
        if (el.is_part()) ++uses[el.name];
    });
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part()) return;
        if (el.name.empty()) {
            el.name_empty = true;
            a.warning_empty_part_names = true;
        } else if (uses[el.name] > 1) {
            el.name_duplicate = true;
            a.warning_same_part_names = true;
        }
    });
}

// The high-quality render's surfaces are made again when the preview next needs them.
void app_update_program_mode() {
    App& a = *app;
    if (a.program_mode == program_mode_modeling) {
        tab_show(a.assets);
        tab_show(a.element_editor);
        tab_close(a.preview);
        app_update_el_edit_tabs();
        a.view_cam = a.view_cam_viewport;
        render_free();
    } else if (a.program_mode == program_mode_preview) {
        tab_close(a.assets);
        tab_close(a.element_editor);
        tab_show(a.preview);
        a.view_cam = a.view_cam_preview;
    }
}
