/*
 * Fills the table that tells the record system how to make each type and what to run when a record
 * is created or destroyed. A first pass gives every type a bare entry with a name only, and the
 * calls after it put fuller entries over those, so the order of the two stages matters. Some
 * entries are written out here, while others come from a function of the module that owns the
 * type. Creating the app record also sets the global pointer through which the other code reaches
 * it.
 */
#include "app/record_types.h"

#include "app/app.h"
#include "app/app_events.h"
#include "history/history.h"
#include "history/history_save.h"
#include "history/tree_move.h"
#include "model/element_record.h"
#include "model/texture_record.h"
#include "render/shader_registry.h"
#include "settings/recent_models.h"
#include "settings/scenery.h"
#include "settings/theme_colors.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/list.h"
#include "ui/widgets/scrollbar.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/panels.h"
#include "ui/panels/popup.h"
#include "ui/panels/snackbar.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/micro_animation.h"
#include "view/camera.h"
#include "view/view.h"

namespace {

// The cast holds because obj_app is registered with record_make<App>, so the record passed in is
// an App. The global is set before app_event_create, which takes no argument and so cannot be
// handed the record.
void app_create(Record& r) {
    app = static_cast<App*>(&r);
    app_event_create();
}

}  // namespace

void record_types_register() {
    // The position in this array is the type's number: the loop below registers names[i] under i.
    // The order must therefore match the obj_ constants, and a new type needs its name at the
    // matching place.
    static const char* names[record_type_count] = {
        "obj_camera", "obj_category", "obj_micro_animation", "obj_history", "obj_history_save",
        "obj_recent", "obj_theme", "obj_view", "obj_panel", "obj_popup", "obj_preview",
        "obj_scrollbar", "obj_tab", "obj_textbox", "obj_snackbar", "obj_list", "obj_listitem",
        "obj_context_menu_level", "app", "obj_shader", "obj_data", "obj_scenery", "obj_model",
        "obj_model_element", "obj_texture"};
    // Types whose owners have not given them a struct yet are plain records.
    for (int i = 0; i < record_type_count; ++i) record_type_set(i, {names[i], nullptr, nullptr, nullptr});
    // An entry reads name, maker, create handler, destroy handler; a null handler means the type
    // has no such step.
    record_type_set(obj_app, {"app", &record_make<App>, app_create, nullptr});
    record_type_set(obj_camera, camera_record_type());
    record_type_set(obj_view, view_record_type());
    record_type_set(obj_model_element,
                    {"obj_model_element", &record_make<ModelElement>, element_event_create, element_event_destroy});
    record_type_set(obj_texture, {"obj_texture", &record_make<Texture>, texture_event_create, texture_event_destroy});
    record_type_set(obj_textbox, {"obj_textbox", &record_make<Textbox>, nullptr, nullptr});
    record_type_set(obj_history, {"obj_history", &record_make<History>, nullptr, nullptr});
    // The reverse of most entries with one handler: nothing runs on creation, but there is work to
    // do on destruction.
    record_type_set(obj_history_save, {"obj_history_save", &record_make<HistorySave>, nullptr, history_save_event_destroy});
    record_type_set(obj_data, {"obj_data", &record_make<DragData>, nullptr, nullptr});
    record_type_set(obj_theme, {"obj_theme", &record_make<Theme>, nullptr, nullptr});
    record_type_set(obj_scenery, {"obj_scenery", &record_make<Scenery>, nullptr, nullptr});
    record_type_set(obj_recent, {"obj_recent", &record_make<Recent>, recent_event_create, recent_event_destroy});
    record_type_set(obj_panel, {"obj_panel", &record_make<Panel>, panel_event_create, nullptr});
    record_type_set(obj_category, {"obj_category", &record_make<Category>, nullptr, nullptr});
    record_type_set(obj_tab, {"obj_tab", &record_make<Tab>, tab_event_create, nullptr});
    record_type_set(obj_popup, {"obj_popup", &record_make<Popup>, nullptr, nullptr});
    record_type_set(obj_snackbar, {"obj_snackbar", &record_make<Snackbar>, snackbar_event_create, nullptr});
    record_type_set(obj_scrollbar, {"obj_scrollbar", &record_make<Scrollbar>, scrollbar_event_create, nullptr});
    record_type_set(obj_micro_animation, micro_animation_record_type());
    record_type_set(obj_preview, {"obj_preview", &record_make<Preview>, preview_event_create, nullptr});
    record_type_set(obj_list, list_record_type());
    record_type_set(obj_listitem, listitem_record_type());
    record_type_set(obj_context_menu_level, context_menu_level_record_type());
    // obj_model gets no entry of its own in this list, so it keeps the bare one from the loop.
    record_type_set(obj_shader, {"obj_shader", &record_make<ShaderRecord>, nullptr, nullptr});
}
