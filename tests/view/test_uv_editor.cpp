/*
 * Checks the arithmetic behind the UV editor without drawing anything: the first zoom, the wheel,
 * the fades, the scale, the corner texts and the face rectangles of a net. Most functions take
 * plain numbers and give a result to compare. The wheel instead changes a ViewState in place, so
 * each of its cases starts from a new one. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "view/uv_editor.h"
#include "view/uv_editor_nets.h"
#include "view/view_state.h"

namespace {

TEST(UvEditorView, FirstDisplayFitsTheLargerSideAndStaysPositive) {
    // The zoom is the view's smaller side less 128, divided by the image's larger side, then held
    // within 0.1 and 100. At 800 by 100 that is -28 / 64, so 0.1; at 4000 by 4000 it is 3872 / 4 =
    // 968, so 100.
    struct Case {
        double width, height, image_width, image_height, zoom;
    } cases[] = {
        {800, 400, 64, 32, 4.25},   // (400 - 128) / 64
        {400, 800, 32, 64, 4.25},   // either way round
        {800, 100, 64, 32, 0.1},    // the margins leave less than nothing
        {800, 128, 64, 32, 0.1},    // exactly nothing
        {4000, 4000, 4, 4, 100},    // beyond the largest zoom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " high");
        EXPECT_DOUBLE_EQ(uv_editor_fit_zoom(c.width, c.height, c.image_width, c.image_height), c.zoom);
    }
}

TEST(UvEditorView, WheelNotchesScaleTheGoalAboutThePointer) {
    // A notch multiplies the goal by 1.25 or 0.75. The offset is reckoned from the zoom on show,
    // not from the old goal: in the fifth case the goal goes from 3.2 to 4, but the shift is 100 /
    // 2 - 100 / 4 with the shown zoom of 2.
    struct Case {
        double zoom, goal;
        int wheel;
        double dx, goal_after, offset_after;
    } cases[] = {
        {4, 4, -1, 0, 5, 0},          // a notch away zooms in
        {4, 4, 1, 0, 3, 0},           // towards the user, out
        {100, 100, -1, 0, 100, 0},    // held at the top of the range
        {0.1, 0.1, 1, 0, 0.1, 0},     // and at the bottom
        {2, 3.2, -1, 100, 4, 25},     // 100 / 2 - 100 / 4: the point under the pointer stays
        {2, 2, 0, 100, 2, 0},         // no notch, no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goal) + " " + std::to_string(c.wheel));
        ViewState v;
        v.uv_editor_zoom = c.zoom;
        v.uv_editor_goal_zoom = c.goal;
        uv_editor_wheel(v, c.wheel, c.dx, -c.dx);
        EXPECT_DOUBLE_EQ(v.uv_editor_goal_zoom, c.goal_after);
        EXPECT_DOUBLE_EQ(v.uv_editor_goal_x, c.offset_after);
        EXPECT_DOUBLE_EQ(v.uv_editor_goal_y, -c.offset_after);
        // Only the goals move; the zoom on show is left alone.
        EXPECT_DOUBLE_EQ(v.uv_editor_zoom, c.zoom);
    }
}

TEST(UvEditorView, GridAndCopiesFadeOverTheirRanges) {
    // The grid rises from zoom 5 to 7, so 6 is halfway. The copies fall from 10 to 15, a fifth per
    // unit: (15 - 11) / 5 = 0.8.
    const double grid[][2] = {{4, 0}, {5, 0}, {6, 0.5}, {7, 1}, {30, 1}};
    for (const auto& g : grid) EXPECT_DOUBLE_EQ(uv_editor_grid_alpha(g[0]), g[1]) << g[0];
    const double copies[][2] = {{1, 1}, {10, 1}, {11, 0.8}, {14, 0.2}, {15, 0}};
    for (const auto& c : copies) EXPECT_NEAR(uv_editor_copies_alpha(c[0]), c[1], 1e-12) << c[0];
}

TEST(UvEditorView, ScaleThatIsNotAPositiveNumberCountsAsOne) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails every comparison, so a check for scale <= 0 alone would let it through, as it
    // would positive infinity.
    const double cases[][2] = {{2, 2}, {0.5, 0.5}, {0, 1}, {-3, 1}, {inf, 1}, {-inf, 1}, {std::nan(""), 1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(uv_editor_scale(c[0]), c[1]) << c[0];
}

TEST(UvEditorView, CornerTextsNameTheImageCorners) {
    char buffer[48];
    EXPECT_EQ(uv_editor_corner_text(buffer, sizeof buffer, 0, 0), "[ 0, 0 ]");
    EXPECT_EQ(uv_editor_corner_text(buffer, sizeof buffer, 64, 0), "[ 64, 0 ]");
    EXPECT_EQ(uv_editor_corner_text(buffer, sizeof buffer, 0, 32), "[ 0, 32 ]");
    EXPECT_EQ(uv_editor_corner_text(buffer, sizeof buffer, 64, 32), "[ 64, 32 ]");
}

TEST(UvEditorNets, FacesFollowTheNetLayout) {
    // A corner at (100, 50), then width 16, depth 8 and height 24. Right starts one depth before
    // the front, at 92, and the top row one depth above it, at 42.
    const UvNet block{100, 50, 16, 8, 24, true};
    UvFace faces[6];
    ASSERT_EQ(uv_editor_faces(block, false, faces), 6);
    struct Expect {
        double x, y, w, h;
        std::string key;
    } expect[] = {
        {100, 50, 16, 24, "uveditorfront"}, {116, 50, 8, 24, "uveditorleft"},  {124, 50, 16, 24, "uveditorback"},
        {92, 50, 8, 24, "uveditorright"},   {100, 42, 16, 8, "uveditortop"},   {116, 42, 16, 8, "uveditorbottom"},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(faces[i].x, expect[i].x);
        EXPECT_DOUBLE_EQ(faces[i].y, expect[i].y);
        EXPECT_DOUBLE_EQ(faces[i].w, expect[i].w);
        EXPECT_DOUBLE_EQ(faces[i].h, expect[i].h);
        EXPECT_EQ(faces[i].key, expect[i].key);
    }

    // A mirrored texture swaps only the side names.
    UvFace mirrored[6];
    uv_editor_faces(block, true, mirrored);
    // Wrapped in std::string to compare the characters and not two pointers.
    EXPECT_EQ(std::string(mirrored[1].key), "uveditorright");
    EXPECT_EQ(std::string(mirrored[3].key), "uveditorleft");
    EXPECT_DOUBLE_EQ(mirrored[1].x, faces[1].x);

    // A plane has its front only, negative sizes kept as they are.
    const UvNet plane{10, 20, -6, 0, 4, false};
    ASSERT_EQ(uv_editor_faces(plane, true, faces), 1);
    EXPECT_EQ(std::string(faces[0].key), "uveditorfront");
    EXPECT_DOUBLE_EQ(faces[0].w, -6);
}

}  // namespace
