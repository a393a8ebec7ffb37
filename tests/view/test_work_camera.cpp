/*
 * Drives the work camera the way a drag does: the pointer is put some way from the drag point, a
 * control function is called, and the active camera's angles, eye and focus are compared. Orbiting
 * turns the eye about the focus. Flying moves the eye and leaves the focus behind until
 * camera_set_focus places it ahead again. The tests share the global app record, the frame clock
 * and the input state, which the fixture sets up before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/app_events.h"
#include "app/app_updates.h"
#include "runtime/display_mouse.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/views.h"
#include "settings/shortcut_settings.h"
#include "support/app_record.h"
#include "support/test_support.h"
#include "view/camera.h"

namespace {

// Where the drag is held. Rotating puts the pointer back here, so each call measures only the
// movement since the last one.
constexpr double drag_x = 500, drag_y = 300;

struct WorkCameras : ::testing::Test {
    void SetUp() override {
        // The record has to exist before camera_startup, which leaves the ids of the two cameras
        // in it.
        App& a = *app_record_without_startup();
        a.setting_look_sensitivity = 0.75;
        a.setting_move_speed = 0.7;
        a.setting_fast_modifier = 2.25;
        a.setting_slow_modifier = 0.25;
        // Without smoothing a drag shows in the angles at once, so most tests need a single call.
        a.setting_smooth_camera = false;
        shortcut_settings_default();
        camera_startup();
        fps = 60;
        delta = 1;
        input_release_all();
        input_frame_start();
    }
    void TearDown() override {
        input_release_all();
        input_frame_start();
        instance_destroy_all();
        // Cleared once the instances are gone, so that nothing reaches this test's record through
        // the pointer.
        app = nullptr;
    }
    static WorkCamera& cam() { return *view_cam(); }
    // The pointer moved by (dx, dy) since the drag's frame began at the drag point.
    static void pointer_moved(double dx, double dy) { display_mouse_set(drag_x + dx, drag_y + dy); }
};

// The old keys are released and their edges forgotten before the new ones go down, so just the
// listed keys are held. An empty list lets go of everything.
void hold(const std::vector<int>& keys) {
    input_release_all();
    input_frame_start();
    for (int k : keys) input_key(k, true);
}

}  // namespace

TEST_F(WorkCameras, BothStartAtTheDefaultOrbit) {
    ASSERT_NE(app->view_cam_viewport, app->view_cam_preview);
    EXPECT_EQ(app->view_cam, app->view_cam_viewport);
    EXPECT_EQ(view_get_camera(0), cam_window);
    for (int id : {app->view_cam_viewport, app->view_cam_preview}) {
        const WorkCamera& c = *rec<WorkCamera>(id);
        EXPECT_EQ(c.focus, point3D(0, 0, 16));
        EXPECT_EQ(c.focus_last, point3D(0, 0, 6));
        EXPECT_EQ(c.angle_xy, 315);
        EXPECT_EQ(c.angle_z, 0);
        EXPECT_EQ(c.zoom, 100);
        EXPECT_EQ(c.zoom_goal, 100);
        EXPECT_EQ(c.angle_look_xy, 315);
        EXPECT_EQ(c.angle_look_z, 0);
        // The eye is the focus plus zoom times (cos, -sin) of angle_xy: at 315 degrees and zoom
        // 100 that is +70.71 on both axes.
        EXPECT_NEAR(c.from[0], 70.7107, 1e-4);
        EXPECT_NEAR(c.from[1], 70.7107, 1e-4);
        EXPECT_NEAR(c.from[2], 16, 1e-9);
    }
    // The first Step finds the eye already on the orbit.
    point3D from = cam().from;
    app_update_work_camera();
    for (int i = 0; i < 3; i++) EXPECT_NEAR(cam().from[size_t(i)], from[size_t(i)], 1e-9);
}

TEST_F(WorkCameras, OrbitingTurnsAQuarterDegreeAPixelAndStopsShortOfStraightUp) {
    // 40 pixels at a quarter degree each take 10 from 315.
    pointer_moved(40, 0);
    camera_control_rotate(noone, drag_x, drag_y);
    EXPECT_NEAR(cam().angle_xy, 305, 1e-9);
    EXPECT_NEAR(cam().angle_look_xy, 305, 1e-9);
    EXPECT_EQ(display_mouse_get_x(), drag_x);  // put back for the next frame

    // The look angle is the orbit's elevation with its sign turned: an eye raised by 5 degrees
    // looks down by 5.
    pointer_moved(0, 20);
    camera_control_rotate(noone, drag_x, drag_y);
    EXPECT_NEAR(cam().angle_z, 5, 1e-9);
    EXPECT_NEAR(cam().angle_look_z, -5, 1e-9);
    EXPECT_GT(cam().from[2], 16);

    // These drags would be 25000 degrees either way. At exactly 90 the eye would be right above
    // the focus, where angle_xy no longer moves it.
    for (double dy : {100000.0, -100000.0}) {
        pointer_moved(0, dy);
        camera_control_rotate(noone, drag_x, drag_y);
        EXPECT_EQ(cam().angle_z, dy > 0 ? 89.9 : -89.9);
        EXPECT_EQ(cam().angle_look_z, dy > 0 ? -89.9 : 89.9);
    }

    // R resets the camera during the drag. Had the 8 pixels counted as well, the angle would be 2
    // degrees off 315.
    hold({'R'});
    pointer_moved(8, 0);
    camera_control_rotate(noone, drag_x, drag_y);
    EXPECT_EQ(cam().angle_xy, 315);
}

TEST_F(WorkCameras, SmoothingGlidesThreeQuartersOfTheWayAboveThirtyFrames) {
    app->setting_smooth_camera = true;
    struct Case {
        double frame_rate;
        // The drag asks for -10 degrees. At 60 frames a second three quarters of it arrive in all,
        // -7.5, and the first step brings a quarter of that, -1.875. At 30 the whole drag arrives
        // in the first step.
        double first, total;
    } cases[] = {{60, -10 * 3.0 / 16, -7.5}, {30, -10, -10}};
    for (const Case& c : cases) {
        camera_reset();
        fps = c.frame_rate;
        pointer_moved(40, 0);
        camera_control_rotate(noone, drag_x, drag_y);
        camera_control_smooth();
        EXPECT_NEAR(cam().angle_xy - 315, c.first, 1e-9) << c.frame_rate;
        for (int frame = 0; frame < 200; frame++) camera_control_smooth();
        // The glide stops once what is left is within the program's tolerance.
        EXPECT_NEAR(cam().angle_xy - 315, c.total, 1e-4) << c.frame_rate;
        EXPECT_NEAR(cam().angle_look_xy - 315, c.total, 1e-4) << c.frame_rate;
    }
    // A frame far longer than the others never turns the camera back or past the drag.
    fps = 60;
    camera_reset();
    // A frame ten times the usual length. An ease that simply scaled its step by delta would
    // overshoot, so the angle is held between no turn and the full 10 degrees.
    delta = 10;
    pointer_moved(40, 0);
    camera_control_rotate(noone, drag_x, drag_y);
    for (int frame = 0; frame < 10; frame++) {
        camera_control_smooth();
        EXPECT_LE(cam().angle_xy - 315, 1e-9);
        EXPECT_GE(cam().angle_xy - 315, -10 - 1e-9);
    }
}

TEST_F(WorkCameras, FlyingMovesTheEyeByTheHeldKeys) {
    // The distance of one call at the move speed of 0.7, 2.8 units.
    const double s = 4 * 0.7;
    // Opposite keys differ: W and S cancel out, even with the view tilted, while D wins over A.
    // Space makes the step 6.3 and shift 0.7, and shift wins when both are held. Looking 45
    // degrees up, W keeps its full 2.8 along the ground and adds 1.98 of height.
    struct Case {
        std::vector<int> keys;
        double look_z;
        double dx, dy, dz;
    } cases[] = {
        {{'W'}, 0, s, 0, 0},
        {{'S'}, 0, -s, 0, 0},
        {{'W', 'S'}, 30, 0, 0, 0},
        {{'D'}, 0, 0, s, 0},
        {{'A'}, 0, 0, -s, 0},
        {{'A', 'D'}, 0, 0, s, 0},
        {{'E'}, 0, 0, 0, s},
        {{'Q'}, 0, 0, 0, -s},
        {{'W', vk_space}, 0, s * 2.25, 0, 0},
        {{'W', vk_lshift}, 0, s * 0.25, 0, 0},
        {{'W', vk_space, vk_lshift}, 0, s * 0.25, 0, 0},
        {{'W'}, 45, s, 0, s * std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        camera_reset();
        cam().angle_look_xy = 180;  // looking along +x
        cam().angle_look_z = c.look_z;
        point3D from = cam().from;
        hold(c.keys);
        // No pointer movement, so the look angles set above stay put and only the keys act.
        pointer_moved(0, 0);
        camera_control_move(noone, drag_x, drag_y);
        EXPECT_NEAR(cam().from[0] - from[0], c.dx, 1e-9) << c.keys.size() << " " << c.keys[0];
        EXPECT_NEAR(cam().from[1] - from[1], c.dy, 1e-9) << c.keys.size() << " " << c.keys[0];
        EXPECT_NEAR(cam().from[2] - from[2], c.dz, 1e-9) << c.keys.size() << " " << c.keys[0];
        EXPECT_EQ(cam().focus, point3D(0, 0, 16));
    }
    // The pointer turns the view: right lowers the look angle, down lowers the view.
    camera_reset();
    hold({});
    // An eighth of a degree a pixel, times the sensitivity of 0.75: 16 pixels turn the view by 1.5
    // degrees and 8 tilt it by 0.75.
    pointer_moved(16, 8);
    camera_control_move(noone, drag_x, drag_y);
    EXPECT_NEAR(cam().angle_look_xy, 315 - 16.0 / 8 * 0.75, 1e-9);
    EXPECT_NEAR(cam().angle_look_z, -8.0 / 8 * 0.75, 1e-9);
}

TEST_F(WorkCameras, AReboundKeyFliesInPlaceOfTheDefault) {
    // SetUp restores the default keys, so the change ends with this test.
    app->setting_key_forward = 'I';
    for (const auto& [key, moved] : {std::pair{'I', true}, std::pair{'W', false}}) {
        camera_reset();
        cam().angle_look_xy = 180;
        cam().angle_look_z = 0;
        const point3D from = cam().from;
        hold({key});
        pointer_moved(0, 0);
        camera_control_move(noone, drag_x, drag_y);
        EXPECT_EQ(cam().from[0] - from[0] > 0, moved) << key;
    }
}

TEST_F(WorkCameras, ReleasingTheFlightPutsTheFocusAheadAndKeepsTheView) {
    hold({'W', 'D'});
    // Five frames of moving and turning bring the eye and the angles away from their round
    // starting values.
    for (int frame = 0; frame < 5; frame++) {
        pointer_moved(12, -4);
        camera_control_move(noone, drag_x, drag_y);
    }
    hold({});
    // A reference, so the checks below read the camera as it is by then. The values to compare
    // with are copied before camera_set_focus changes anything.
    WorkCamera& c = cam();
    point3D from = c.from;
    double zoom = c.zoom;
    double look_xy = c.angle_look_xy, look_z = c.angle_look_z;
    camera_set_focus();
    vec3 ahead{c.focus[0] - from[0], c.focus[1] - from[1], c.focus[2] - from[2]};
    EXPECT_NEAR(std::sqrt(ahead[0] * ahead[0] + ahead[1] * ahead[1] + ahead[2] * ahead[2]), zoom, 1e-9);
    // The Step places the eye on its orbit again from focus, angles and zoom. If these did not
    // agree with the flight's end, the view would jump here.
    app_update_work_camera();
    // The elevation is worked out in single precision.
    for (int i = 0; i < 3; i++) EXPECT_NEAR(c.from[size_t(i)], from[size_t(i)], 1e-4);
    // The remainder makes angles a whole turn apart count as equal.
    EXPECT_NEAR(std::remainder(c.angle_xy - look_xy, 360), 0, 1e-4);
    EXPECT_NEAR(c.angle_z, -look_z, 1e-4);
}

TEST_F(WorkCameras, TheEyeOnTheFocusGivesAStraightUpOrbitOfLengthZero) {
    // With no distance there is no direction to work out, and the result must still be fixed
    // numbers.
    cam().from = cam().focus;
    camera_set_angle();
    EXPECT_EQ(cam().angle_xy, 0);
    EXPECT_EQ(cam().angle_z, 90);
    EXPECT_EQ(cam().zoom, 0);
    // Each side of the focus on the y axis, exactly.
    cam().from = point3D(0, 5, 16);
    camera_set_angle();
    // The x difference is exactly zero, so a slope of y over x could not be formed. The y offset
    // follows minus the sine, which is why +5 gives 270 and -5 gives 90.
    EXPECT_EQ(cam().angle_xy, 270);
    cam().from = point3D(0, -5, 16);
    camera_set_angle();
    EXPECT_EQ(cam().angle_xy, 90);
}

TEST_F(WorkCameras, AResetStopsTheZoomEase) {
    app_update_work_camera();  // the Step after the start-up's reset
    // One Step covers a quarter of the way to the goal: 100 + (300 - 100) / 4 = 150.
    cam().zoom_goal = 300;
    app_update_work_camera();
    EXPECT_NEAR(cam().zoom, 150, 1e-9);
    camera_reset();
    EXPECT_EQ(cam().zoom, 100);
    EXPECT_EQ(cam().zoom_goal, 100);
    app_update_work_camera();
    // Had the reset left the goal at 300, this Step would have begun to zoom out again.
    EXPECT_EQ(cam().zoom, 100);
    // The reset works on the active camera only.
    app->view_cam = app->view_cam_preview;
    // Given to the camera that is not active, so a reset reaching both would put it back to 100.
    rec<WorkCamera>(app->view_cam_viewport)->zoom_goal = 300;
    camera_reset();
    EXPECT_EQ(rec<WorkCamera>(app->view_cam_viewport)->zoom_goal, 300);
}
