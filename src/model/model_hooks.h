// What the element model, the history and the actions ask of the floors above them: the interface
// refreshes after a change of the selection, values or names, the model's notifications, the
// camera put back with a new model, and the undo history's services. The application installs
// the hooks at start-up (app_hooks_install), before anything can call them; a call to one that
// is not installed is reported (runtime/hook.h).
#pragma once

struct History;

struct ModelHooks {
    // app_update_el_edit: the element editor tab and its categories follow the selection.
    void (*el_edit)() = nullptr;
    // app_update_el_edit_select: only the categories follow the selected kinds.
    void (*el_edit_select)() = nullptr;
    // app_update_name_warning: parts without a name or sharing one are flagged.
    void (*name_warning)() = nullptr;
    // The notification of a finished save, with its name warnings.
    void (*model_saved)() = nullptr;
    // The offer to recover the unsaved model of an earlier run, and its withdrawal.
    void (*recover_offer_show)() = nullptr;
    void (*recover_offer_close)() = nullptr;
    // The Elements category of the assets tab opens, so that a new or picked element shows in the
    // list.
    void (*elements_show)() = nullptr;
    // camera_reset: the active work camera back to its defaults.
    void (*camera_reset)() = nullptr;
    // The undo history (history/history.h) that value steps record into: history_pop, and a new
    // entry for the script pushed onto it (new_history, history_push).
    void (*history_pop)() = nullptr;
    History* (*history_open)(int script) = nullptr;
    // history_clear: a model reset empties the undo history.
    void (*history_clear)() = nullptr;
    // What the drawing keeps of the model's shapes (its batches) goes with a model reset.
    void (*drawing_clear)() = nullptr;
};

extern ModelHooks model_hooks;

// The hooks.
void el_edit_refresh();
void el_edit_select_refresh();
void name_warning_refresh();
void model_saved_notify();
void recover_offer_show();
void recover_offer_close();
void elements_category_show();
void model_camera_reset();
void model_history_pop();
History* model_history_open(int script);
void model_history_clear();
void model_drawing_clear();
