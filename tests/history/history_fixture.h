// A model root with an empty undo history and an empty log, for the history tests.
#pragma once
#include <string>

#include "history/history.h"
#include "model/model_fixture.h"
#include "model/value_edit.h"
#include "runtime/files.h"

struct HistoryTest : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        history_startup();
        axis_edit = 0;
        res_edit = noone;
        app->model_changed = false;
        file_delete(game_save_id + "log.txt");
    }

    // A shape of the kind inside a new part at the top of the tree.
    ModelElement& shape(int kind = el_type_block) { return make(kind, part(root()).id); }
    ModelElement& selected_shape(int kind = el_type_block) {
        ModelElement& el = shape(kind);
        el_select(el);
        return el;
    }
    static History& newest() { return *history_get(0); }
    // How many lines of the log carry the text.
    static int logged(const std::string& what) {
        std::string text;
        file_read_text(game_save_id + "log.txt", text);
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};
