#include <gtest/gtest.h>

#include <string>

#include "app/debug_overlay.h"
#include "bridge/frame_clock.h"
#include "model/model_fixture.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"

namespace {

struct DebugOverlay : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        fps = 60;
        fps_real = 123.456;
        delta = 1.5;
        step_event_time = 3.7;  // shown as whole milliseconds
        draw_event_time = 4.2;
        current_step = 12.25;
        app->window_width = 800;
        app->window_height = 600;
        app->window_busy = "menu";
        app->window_focus = "";
    }
    // The lines from "Model:" on, given the file and folder lines and the five counts.
    static std::string model_lines(const std::string& file, const std::string& folder, const char* counts) {
        return "Model: \n======================================= \nmodel_file: " + file + " \nmodel_folder: " + folder +
               " \nworking_directory: " + working_directory + " \nfile_directory: " + game_save_id + " \n\n" + counts;
    }
};

}  // namespace

// 28 lines, each non-empty one ending in a space; non-whole numbers with two decimals, the step
// and draw times in whole milliseconds; with no model open the model lines are empty and nothing
// is counted.
TEST_F(DebugOverlay, TextWithNoModel) {
    app->model_file = app->model_folder = "";
    EXPECT_EQ(debug_info_text(),
              "Performance: \n======================================= \nFPS: 60 \nFPS real: 123.46 \ndelta: 1.50 \n"
              "Step event: 3ms \nDraw event: 4ms \n\n"
              "Window: \n======================================= \nDPI: 96,96 \nSize: 800,600 \nwindow_busy: menu \n"
              "window_focus:  \ncurrent_step: 12.25 \n\n" +
                  model_lines("", "", "Parts: 0 \nShapes: 0 \n    Planes: 0 \n    3D planes: 0 \n    Blocks: 0 \n"));
}

TEST_F(DebugOverlay, ElementCounts) {
    app->model_file = "/models/robot.ormodel";
    app->model_folder = "/models";
    const std::string empty = debug_info_text();
    EXPECT_NE(empty.find(model_lines("/models/robot.ormodel", "/models",
                                     "Parts: 0 \nShapes: 0 \n    Planes: 0 \n    3D planes: 0 \n    Blocks: 0 \n")),
              std::string::npos);

    ModelElement& body = part(root());
    block(body.id);
    make(el_type_plane_3d, body.id).value[EXTRUDE] = 1;
    const std::string text = debug_info_text();
    EXPECT_NE(text.find("\nParts: 1 \nShapes: 2 \n    Planes: 0 \n    3D planes: 1 \n    Blocks: 1 \n"), std::string::npos)
        << text;
    make(el_type_plane, part(body.id).id);
    EXPECT_NE(debug_info_text().find("\nParts: 2 \nShapes: 3 \n    Planes: 1 \n    3D planes: 1 \n    Blocks: 1 \n"),
              std::string::npos);
}
