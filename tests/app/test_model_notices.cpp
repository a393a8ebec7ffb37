#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_updates.h"
#include "app/element_editor_update.h"
#include "app/snackbars.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/model_fixture.h"
#include "runtime/window.h"
#include "runtime/clock.h"
#include "settings/recent_models.h"
#include "ui/panels/snackbar.h"

namespace {

struct ModelNotices : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        app->snackbar_list = ds_list_create();
        app->window_height = 600;
    }
    void TearDown() override {
        ds_list_destroy(app->snackbar_list);
        ModelTest::TearDown();
    }
    // The notifications still shown, newest first, as label and seconds until they close.
    static std::vector<std::pair<std::string, double>> shown() {
        std::vector<std::pair<std::string, double>> out;
        for (int i = 0; i < ds_list_size(app->snackbar_list); ++i)
            if (const Snackbar* s = rec<Snackbar>(ds_list_find_value(app->snackbar_list, i)); s && !s->remove)
                out.emplace_back(s->label, s->dismiss_time);
        return out;
    }
    ModelElement& named_part(const std::string& name) {
        ModelElement& p = part(root());
        p.name = name;
        return p;
    }
};

}  // namespace

// Empty and shared part names are flagged on the parts and model-wide; letter case counts and
// shapes are never flagged.
TEST_F(ModelNotices, NameWarnings) {
    ModelElement& a = named_part("arm");
    ModelElement& b = named_part("arm");
    ModelElement& c = named_part("");
    ModelElement& d = named_part("");
    ModelElement& s = block(a.id);
    s.name = "arm";
    app_update_name_warning();
    EXPECT_TRUE(a.name_duplicate && b.name_duplicate);
    EXPECT_TRUE(c.name_empty && d.name_empty);
    EXPECT_FALSE(c.name_duplicate || d.name_duplicate || s.name_duplicate || s.name_empty);
    EXPECT_TRUE(app->warning_same_part_names);
    EXPECT_TRUE(app->warning_empty_part_names);

    b.name = "Arm";
    c.name = "leg";
    d.name = "hand";
    app_update_name_warning();
    EXPECT_FALSE(a.name_duplicate || b.name_duplicate || c.name_empty || d.name_empty);
    EXPECT_FALSE(app->warning_same_part_names || app->warning_empty_part_names);
}

// A save shows one notification and the warnings that apply, closing two seconds apart; a later
// save withdraws them all first.
TEST_F(ModelNotices, SaveNotificationAndWarnings) {
    app->model_name = "";
    named_part("arm");
    named_part("arm");
    named_part("");
    app_update_name_warning();
    snackbar_save_model();
    snackbar_save_model();
    using Shown = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(shown(), (Shown{{"snackbarwarningsamepartname", 8},
                              {"snackbarwarningemptypartname", 6},
                              {"snackbarwarningemptymodelname", 4},
                              {"snackbarsavemodel", 2}}));
    const Snackbar& newest = *rec<Snackbar>(ds_list_find_value(app->snackbar_list, 0));
    EXPECT_EQ(newest.description, "snackbarwarningsavemodel");
    EXPECT_EQ(newest.variant, snackbar_variant_warning);
    EXPECT_DOUBLE_EQ(newest.snackbar_y, window_get_height());

    model_reset();
    app->model_name = "robot";
    app_update_name_warning();
    snackbar_save_model();
    EXPECT_EQ(shown(), (Shown{{"snackbarsavemodel", 2}}));
}

// The recent list takes the model only once no interaction holds the mouse.
// A notice from below the interface becomes one warning that stays until closed, its texts shown
// as they stand (they hold the user's paths).
TEST_F(ModelNotices, QueuedNoticesBecomeWarnings) {
    notices_reset();
    notice_add("snackbarrecentunreadable", "/data/recent.kvdata.unreadable");
    app_update_snackbar();
    app_update_snackbar();
    ASSERT_EQ(ds_list_size(app->snackbar_list), 1);
    const Snackbar* s = rec<Snackbar>(ds_list_find_value(app->snackbar_list, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->literal);
    EXPECT_EQ(s->variant, snackbar_variant_warning);
    EXPECT_EQ(s->dismiss_time, snackbar_dismiss_never);
    EXPECT_EQ(s->label, text_get("snackbarrecentunreadable"));
    EXPECT_EQ(s->description, text_get("snackbarrecentunreadabledesc", "/data/recent.kvdata.unreadable"));
}

// A write that keeps failing is told once; its notice closes when such a write works again, or
// when its model closes, and the next failure is told anew.
TEST_F(ModelNotices, AWriteFailureIsToldOnceAndWithdrawnOnceItNoLongerHolds) {
    notices_reset();
    const std::string title = text_get(backup_failed_notice);
    const auto told = [&] {
        app_update_snackbar();
        int n = 0;
        for (const auto& [label, seconds] : shown()) n += label == title;
        return n;
    };
    for (int i = 0; i < 3; ++i) notice_write_result(backup_failed_notice, "/models", false);
    EXPECT_EQ(told(), 1);
    notice_write_result(backup_failed_notice, "/elsewhere", true);
    EXPECT_EQ(told(), 0) << "a backup that works withdraws the notice";
    notice_write_result(backup_failed_notice, "/models", false);
    EXPECT_EQ(told(), 1);
    model_reset();
    EXPECT_EQ(told(), 0) << "the model it was about is gone";
    notice_write_result(backup_failed_notice, "/new", false);
    EXPECT_EQ(told(), 1);

    // The model saved in another folder, whose backup fails too: told again, naming that folder,
    // in the stead of the notice that names the old one.
    notice_write_result(backup_failed_notice, "/moved", false);
    const std::vector<Notice> queued = notices_take();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_TRUE(queued[0].withdrawn);
    EXPECT_EQ(queued[1].value, "/moved");
    EXPECT_FALSE(queued[1].withdrawn);
}

TEST_F(ModelNotices, RecentListWaitsForAFreeMouse) {
    recent_startup();
    app->model_file = "/tmp/robot.ormodel";
    app->recent_add_wait = true;
    app->window_busy = "scrollbar";
    app_update_recent();
    EXPECT_TRUE(app->recent_add_wait);
    app->window_busy.clear();
    app_update_recent();
    EXPECT_FALSE(app->recent_add_wait);
    ASSERT_EQ(ds_list_size(app->recent_list), 1);
    EXPECT_EQ(rec<Recent>(ds_list_find_value(app->recent_list, 0))->filename, "/tmp/robot.ormodel");
}
