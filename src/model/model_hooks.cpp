/*
 * Forwards requests to function pointers held in one shared table, which lets model code reach the
 * interface, history and drawing without including their headers. Each wrapper hands hook_call the
 * pointer and its name as text, so the two must be kept in step.
 */
#include "model/model_hooks.h"

#include "runtime/hook.h"

// Its null defaults are constants, so the table is ready before any static initializer runs.
ModelHooks model_hooks;

void el_edit_refresh() { hook_call(model_hooks.el_edit, "model_hooks.el_edit"); }
void el_edit_select_refresh() { hook_call(model_hooks.el_edit_select, "model_hooks.el_edit_select"); }
void name_warning_refresh() { hook_call(model_hooks.name_warning, "model_hooks.name_warning"); }
void model_saved_notify() { hook_call(model_hooks.model_saved, "model_hooks.model_saved"); }
void recover_offer_show() { hook_call(model_hooks.recover_offer_show, "model_hooks.recover_offer_show"); }
void recover_offer_close() { hook_call(model_hooks.recover_offer_close, "model_hooks.recover_offer_close"); }
void elements_category_show() { hook_call(model_hooks.elements_show, "model_hooks.elements_show"); }
void model_camera_reset() { hook_call(model_hooks.camera_reset, "model_hooks.camera_reset"); }
void model_history_pop() { hook_call(model_hooks.history_pop, "model_hooks.history_pop"); }
// Unlike the others, this passes an argument on and returns the hook's result.
History* model_history_open(int script) { return hook_call(model_hooks.history_open, "model_hooks.history_open", script); }
void model_history_clear() { hook_call(model_hooks.history_clear, "model_hooks.history_clear"); }
void model_drawing_clear() { hook_call(model_hooks.drawing_clear, "model_hooks.drawing_clear"); }
