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
#include "bridge/notices.h"
#include "history/history_fixture.h"
#include "model/element_values.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "support/test_support.h"

struct ActionsTest : HistoryTest {
    void SetUp() override {
        HistoryTest::SetUp();
        notices_reset();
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
        dialog_answers_forget();
        HistoryTest::TearDown();
    }
    static void answer(std::initializer_list<std::string> lines) { dialog_answers_queue(lines); }
    // How many entries the history holds, and how many of them are undone.
    static int entries() { return app->history_amount; }
};
