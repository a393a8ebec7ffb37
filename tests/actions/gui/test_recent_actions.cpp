// The recent-list actions seen through the list: a pin or a removal shows at the list's next draw.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "actions/recent_actions.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "settings/recent_models.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/widgets/scrollbar.h"
#include "ui/widgets/recent_rows.h"

namespace {

struct RecentList : ControlTest {
    void SetUp() override {
        // Set ahead of the base SetUp, and equal to the box that rows() draws the list in.
        width = 600;
        height = 400;
        ControlTest::SetUp();
        record.recent_list = ds_list_create();
        record.recent_list_display = ds_list_create();
        record.recent_scrollbar = instance_new<Scrollbar>()->id;
    }
    void TearDown() override {
        control_trace_set_file("");
        ds_list_destroy(record.recent_list);
        ds_list_destroy(record.recent_list_display);
        ControlTest::TearDown();
    }
    // Updates the list straight after adding, so the first draw already has the row. A larger
    // opened counts as more recent: 200 is listed above 100.
    int entry(const std::string& name, double opened) {
        Recent* r = instance_new<Recent>();
        r->filename = "/models/" + name;
        r->last_opened = opened;
        ds_list_add(record.recent_list, r->id);
        recent_update();
        return r->id;
    }
    // The rows the full list draws in one frame, top to bottom.
    std::vector<std::string> rows() {
        const std::string text = trace_controls([&] { frame([] { draw_recent(0, 0, 600, 400, "list"); }); });
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // The control's name runs up to the first tab; on a line without one, find gives npos
            // and substr keeps the whole line.
            const std::string name = line.substr(0, line.find('\t'));
            // The rows, not their pin buttons.
            if (name.ends_with(".ormodel") && name.find('/') == std::string::npos) out.push_back(name);
        }
        return out;
    }
};

}  // namespace

TEST_F(RecentList, APinMovesTheRowAtTheNextDrawAndRemovingTheOnlyEntryEmptiesIt) {
    const int old = entry("old.ormodel", 100), newer = entry("new.ormodel", 200);
    using Rows = std::vector<std::string>;
    // Each rows() call draws a frame, so these calls are steps and not mere reads: adding or
    // dropping one changes which frame the later checks see.
    EXPECT_EQ(rows(), (Rows{"new.ormodel", "old.ormodel"}));
    action_recent_pin(old);
    EXPECT_EQ(rows(), (Rows{"new.ormodel", "old.ormodel"})) << "the frame of the pin still shows the old order";
    EXPECT_EQ(rows(), (Rows{"old.ormodel", "new.ormodel"}));
    action_recent_pin(old);
    // Draws the frame that still has the old order; its result isn't needed.
    rows();
    EXPECT_EQ(rows(), (Rows{"new.ormodel", "old.ormodel"}));

    action_recent_remove(newer);
    rows();
    EXPECT_EQ(rows(), Rows{"old.ormodel"});
    // The only entry left.
    action_recent_remove(old);
    // The removed row is still drawn in this frame and is gone in the next, just as with a pin.
    EXPECT_EQ(rows(), Rows{"old.ormodel"});
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(ds_list_size(record.recent_list), 0);
}
