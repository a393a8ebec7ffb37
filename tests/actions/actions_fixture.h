// A model root with an empty undo history, the actions in the script table, no interface hooks
// (each test installs the ones it watches) and the element kind names; dialogs answered from a
// list the test gives.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "actions/action_hooks.h"
#include "actions/action_scripts.h"
#include "history/history_fixture.h"
#include "model/element_values.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "support/test_support.h"

struct ActionsTest : HistoryTest {
    void SetUp() override {
        HistoryTest::SetUp();
        actions_scripts_register();
        action_interface_hooks = {};
        if (!ds_list_exists(el_type_name_list)) {
            el_type_name_list = ds_list_create();
            for (const char* name : {"part", "block", "plane", "plane (3D)"}) ds_list_add(el_type_name_list, name);
        }
        answer({});
    }
    void TearDown() override {
        action_interface_hooks = {};
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        HistoryTest::TearDown();
    }
    // The answers the next dialogs and questions take, in order ("yes", "no", a path ...);
    // past the last, a question says no and a file dialog cancels.
    static void answer(std::initializer_list<std::string> lines) {
        static const std::string file = test_temp_folder() + "answers";
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        file_write_text(file, text);
        setenv("KELVORA_DIALOG_ANSWERS", file.c_str(), 1);
        dialog_answers_reload();
    }
    // How many entries the history holds, and how many of them are undone.
    static int entries() { return app->history_amount; }
};
