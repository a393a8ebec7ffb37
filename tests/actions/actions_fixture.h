// A model root with an empty undo history, the actions in the script table, the interface records
// the actions flag (texture list, texture preview, Elements category, model-name box) and the
// element kind names; dialogs answered from a list the test gives.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "actions/action_scripts.h"
#include "bridge/notices.h"
#include "history/history_fixture.h"
#include "model/element_values.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "ui/lists/list.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox.h"
#include "support/test_support.h"

struct ActionsTest : HistoryTest {
    void SetUp() override {
        HistoryTest::SetUp();
        notices_reset();
        actions_scripts_register();
        app->textures_list = new_list();
        app->tex_preview = instance_new<Preview>()->id;
        app->assets_tab.elements = instance_new<Category>()->id;
        app->assets_tab.model_properties.tbx_model_name = instance_new<Textbox>()->id;
        if (!ds_list_exists(el_type_name_list)) {
            el_type_name_list = ds_list_create();
            for (const char* name : {"part", "block", "plane", "plane (3D)"}) ds_list_add(el_type_name_list, name);
        }
        answer({});
    }
    void TearDown() override {
        dialog_answers_forget();
        HistoryTest::TearDown();
    }
    static void answer(std::initializer_list<std::string> lines) { dialog_answers_queue(lines); }
    // How many entries the history holds, and how many of them are undone.
    static int entries() { return app->history_amount; }
    // The flags the actions set on the interface records; each read clears its flag.
    static bool taken(bool& flag) { return std::exchange(flag, false); }
    static bool list_updated() { return taken(rec<List>(app->textures_list)->update); }
    static bool preview_updated() { return taken(rec<Preview>(app->tex_preview)->update); }
    static bool preview_reset() { return taken(rec<Preview>(app->tex_preview)->reset_view); }
    static bool elements_shown() { return taken(rec<Category>(app->assets_tab.elements)->show); }
    static const std::string& model_name_box() {
        return rec<Textbox>(app->assets_tab.model_properties.tbx_model_name)->text;
    }
};
