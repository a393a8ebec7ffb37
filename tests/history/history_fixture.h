// A model root with an empty undo history and an empty log, for the history tests.
#pragma once
#include <string>

#include "model/element_values.h"
#include "model/part_update.h"

#include "actions/toolbar_actions.h"
#include "history/history.h"
#include "model/model_fixture.h"
#include "model/value_edit.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "support/test_support.h"

struct HistoryTest : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        history_startup();
        axis_edit = 0;
        res_edit = noone;
        app->model_changed = false;
        file_delete(game_save_id + "log.txt");
        input_release_all();
        input_frame_start();
    }
    // Shift down or up from the next frame on, as the user holds it.
    static void hold_shift(bool down) {
        input_key(vk_lshift, down);
        input_frame_start();
    }

    // A shape of the kind inside a new part at the top of the tree.
    ModelElement& shape(int kind = el_type_block) { return make(kind, part(root()).id); }
    ModelElement& selected_shape(int kind = el_type_block) {
        ModelElement& el = shape(kind);
        el_select(el);
        return el;
    }
    static History& newest() { return *history_get(0); }
    // The derived values of the whole tree, as every structural action leaves them: a state
    // taken before an action compares with one after its undo only once both are derived.
    static void settle() { el_update_part(app->id); }
    // Undo and redo, as the toolbar runs them.
    static void undo() { action_toolbar_undo(); }
    static void redo() { action_toolbar_redo(); }
    // The tree as text: one line per element in list order, indented by depth, with its save id,
    // name, user flags, selection and the values that differ from the defaults; then the edited
    // element (unless left out) and the count selected. Two states compare equal only when all
    // of that does.
    static std::string tree_text(bool with_edit = true) {
        std::string out;
        auto walk = [&](auto& self, int list, int depth) -> void {
            for (int i = 0; i < ds_list_size(list); ++i) {
                const ModelElement* el = rec<ModelElement>(ds_list_find_value(list, i));
                if (!el) {
                    out += "?\n";
                    continue;
                }
                out += std::string(std::size_t(depth) * 2, ' ') + std::string(el->save_id) + " " + el->name;
                out += el->is_part() ? " part" : " " + el->type;
                out += el->selected ? " sel" : "";
                out += el->parent_is_selected ? " in-sel" : "";
                out += el->extend ? " open" : "";
                out += el->locked ? " locked" : "";
                out += el->hidden ? " hidden" : "";
                for (int v = 0; v < element_value_count; ++v)
                    if (el->value[std::size_t(v)] != element_value_default(v))
                        out += " " + std::to_string(v) + "=" + std::to_string(el->value[std::size_t(v)]);
                out += "\n";
                self(self, el->shape_list, depth + 1);
                self(self, el->part_list, depth + 1);
            }
        };
        walk(walk, app->part_list, 0);
        return out + "edit " + (with_edit ? save_id_get(el_edit) : "") + " of " + std::to_string(el_edit_amount) + "\n";
    }
    // A part named name at the end of parent's part list.
    ModelElement& named_part(int parent, const std::string& name) {
        ModelElement& p = part(parent);
        p.name = name;
        return p;
    }
    // The save ids a list holds, in order.
    static std::vector<std::string> save_ids(int list) {
        std::vector<std::string> out;
        for (int id : ids(list)) out.push_back(save_id_get(id));
        return out;
    }
    // The names of the elements a list holds, in order.
    static std::vector<std::string> names(int list) {
        std::vector<std::string> out;
        for (int id : ids(list)) out.push_back(element_get(id) ? element_get(id)->name : "?");
        return out;
    }
    // How many lines of the log carry the text.
    static int logged(const std::string& what) { return test_log_count(what); }
};
