/*
 * Changes the model's name, scales and player-skin flag, and the setting that hides shapes. The
 * name and scale actions serve both as the edit and as its undo and redo: each first asks replay
 * whether history is running. If so, it puts back the recorded value, otherwise it records old and
 * new value and then applies the new one. Both ways meet in the same refresh at the end, so
 * display and shapes follow an undo as they follow an edit.
 */
#include "actions/model_actions.h"

#include <cmath>

#include "actions/action_hooks.h"
#include "actions/relative_value.h"
#include "bridge/log.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/model_hooks.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "settings/model_state.h"
#include "settings/settings_state.h"

namespace {

Value run_model_name(const ScriptArgs& a) {
    action_model_name(a[0].is_text() ? a[0].str() : std::string());
    return {};
}

constinit const ScriptRef model_scripts[] = {
    {"action_model_name", &run_model_name},
    {"action_model_scale", &script_of_relative<action_model_scale>},
    {"action_texture_scale", &script_of_relative<action_texture_scale>},
    {"action_player_skin", &script_of_flag<action_player_skin>},
    {"action_setting_hide_shapes", &script_of_flag<action_setting_hide_shapes>},
};

// The value a replay puts back and the record it belongs to (by the entry's save id), or no
// record when the entry names none that exists.
struct Replayed {
    Value value;
    int owner = noone;
};

// Set while undo or redo replays history_data.
bool replay(Replayed& out) {
    const HistoryState& hist = *app_history();
    if (!hist.history_undo && !hist.history_redo) return false;
    const History& h = history_replay_entry();
    const auto& values = hist.history_undo ? h.save_var_old_value : h.save_var_new_value;
    // An entry without a value or save id still counts as a replay, with owner left at noone.
    // Returning false would send the caller down the edit path and record a new step in the middle
    // of an undo.
    if (!values.empty() && !h.save_var_save_id.empty()) {
        out.value = values[0];
        out.owner = save_id_find(h.save_var_save_id[0]);
    }
    return true;
}

void flag_shapes_using(int tex) {
    with_all<ModelElement>([&](ModelElement& el) {
        // Parts are skipped, and shapes are matched by the texture in use (res), so those that
        // inherit it are flagged too.
        if (!el.is_part() && el.res == tex) el.update_vbuffer = true;
    });
}

}  // namespace

// These are bound by position: the first three rows of model_scripts must stay in this order, or
// history entries would be opened under another action's script.
const ScriptRef& script_action_model_name = model_scripts[0];
const ScriptRef& script_action_model_scale = model_scripts[1];
const ScriptRef& script_action_texture_scale = model_scripts[2];

std::span<const ScriptRef> model_action_scripts() { return model_scripts; }

void action_model_name(const std::string& name) {
    ModelState& model = *app_model();
    Replayed r;
    if (replay(r)) {
        if (r.value.is_text()) model.model_name = r.value.str();
    } else {
        History& h = history_save_var_start(script_action_model_name, true);
        // The old name is read from the model here, so the entry must be filled before the
        // assignment below.
        history_save_var(h, app_root()->id, model.model_name, name);
        model.model_name = name;
    }
    actions_model_name_box_set(model.model_name);
    name_warning_refresh();
}

void action_model_scale(double value, double add) {
    ModelRoot& root = *app_root();
    Replayed r;
    if (replay(r)) {
        if (r.value.is_number() && std::isfinite(r.value.num)) root.root_scale = r.value.num;
    } else {
        const auto scale = relative_value(root.root_scale, value, add, model_scale_min, model_scale_max);
        // Leaves before a history entry is opened, so a result that is no finite number makes no
        // undo step.
        if (!scale) return;
        History& h = history_save_var_start(script_action_model_scale, true);
        history_save_var(h, root.id, root.root_scale, *scale);
        // From a scale of 2, value 0.5 with add 1 gives 2.5 and with add 0 gives 0.5; value 0 with
        // add 0 is held at model_scale_min.
        root.root_scale = *scale;
    }
    el_update_part(root.id);
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) el.update_vbuffer = true;
    });
}

void action_texture_scale(double value, double add) {
    Replayed r;
    Texture* tex = nullptr;
    if (replay(r)) {
        // A replay takes the texture from the entry, not from res_edit, because the selection may
        // have changed since the edit.
        tex = rec<Texture>(r.owner);
        if (!tex) return;  // the texture is gone: nothing to put back
        if (r.value.is_number() && std::isfinite(r.value.num)) tex->scale = r.value.num;
    } else {
        tex = rec<Texture>(res_edit);
        if (!tex) return;
        const auto scale = relative_value(tex->scale, value, add, texture_scale_min, texture_scale_max);
        if (!scale) return;
        History& h = history_save_var_start(script_action_texture_scale, true);
        history_save_var(h, tex->id, tex->scale, *scale);
        tex->scale = *scale;
    }
    flag_shapes_using(tex->id);
    el_update_part(app_root()->id);
}

void action_player_skin(bool value) {
    app_root()->player_skin = value;
    // The model file holds the flag: closing now must ask before the change is lost.
    model_mark_changed();
}

void action_setting_hide_shapes(bool value) { app_settings()->setting_hide_shapes = value; }
