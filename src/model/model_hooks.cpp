#include "model/model_hooks.h"

ModelHooks model_hooks;

namespace {

void call(void (*hook)()) {
    if (hook) hook();
}

}  // namespace

void el_edit_refresh() { call(model_hooks.el_edit); }
void el_edit_select_refresh() { call(model_hooks.el_edit_select); }
void name_warning_refresh() { call(model_hooks.name_warning); }
void model_saved_notify() { call(model_hooks.model_saved); }
void recover_offer_show() { call(model_hooks.recover_offer_show); }
void recover_offer_close() { call(model_hooks.recover_offer_close); }
void model_camera_reset() { call(model_hooks.camera_reset); }
void model_history_pop() { call(model_hooks.history_pop); }
History* model_history_open(int script) { return model_hooks.history_open ? model_hooks.history_open(script) : nullptr; }
void model_history_clear() { call(model_hooks.history_clear); }
