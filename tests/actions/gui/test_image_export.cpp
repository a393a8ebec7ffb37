/*
 * Exports the preview to PNG files and checks what reaches the disk, the log and the snackbars.
 * The fixture starts a window, shaders, camera and backgrounds, puts the render settings on the
 * shared app and loads one model; a test then chooses a path and, where it matters, the size and
 * background switch. The path travels as a queued dialog answer, the export action renders and
 * writes, and export_to reads the file back as pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/actions_fixture.h"
#include "actions/image_export.h"
#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "model/shape_vbuffer.h"
#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "render/high_quality_render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "runtime/draw.h"
#include "runtime/images.h"
#include "runtime/scripts.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/panels/snackbar.h"
#include "view/camera.h"

namespace fs = std::filesystem;

namespace {

struct ImageExport : ActionsTest {
    std::string folder;
    // The control tests of this program load the English texts once for all; these read the keys.
    int languages[2] = {language_map, language_english_map};
    void SetUp() override {
        // With both maps at -1 the texts come out as their keys, so the tests can look for
        // "snackbarsaveimage" or "errorimagesave". The old ids were saved in languages when the
        // fixture was constructed.
        language_map = language_english_map = -1;
        ASSERT_TRUE(window_startup("test"));
        ActionsTest::SetUp();
        vertex_format_startup();
        ASSERT_TRUE(shader_startup());
        camera_startup();
        background_ground_startup();
        background_sky_startup();
        App& a = *app;
        a.program_mode = program_mode_preview;
        // These values shape the pixels compared with the reference picture, so changing one can
        // make that comparison fail.
        a.setting_render_shadows_sun_buffer_size = 512;
        a.setting_render_shadows_blur_quality = 1;
        a.setting_render_ssao_radius = 8;
        a.setting_render_ssao_power = 1;
        a.setting_render_ssao_blur_passes = 1;
        a.setting_render_ssao = a.setting_render_shadows = a.setting_render_aa = true;
        a.setting_preview_light_rotation = 225;
        a.setting_preview_light_range = 200;
        a.setting_preview_light_color = {c_white, c_black, c_black};
        a.setting_preview_lights = 1;
        a.setting_preview_ambient_color = 0x606060;
        a.setting_preview_background_top = 0xF0C080;
        a.setting_preview_background_bottom = c_white;
        a.model_name = "corner";
        const fs::path file = fs::path(test_source_dir()) / "tests" / "render" / "fixtures" / "corner.ormodel";
        ASSERT_TRUE(model_load(file.string()));
        with_all<ModelElement>([](ModelElement& el) {
            if (!el.is_part()) shape_update_vbuffer(el.id);
        });
        WorkCamera& c = *view_cam();
        // Placed 160 up the z axis and looking almost straight down, the camera has the model in
        // the centre and bare background in the corners, which the alpha checks rely on.
        c.from = point3D(0, 0, 160);
        c.angle_look_xy = 0;
        c.angle_look_z = -89.9;
        c.roll = 0;
        folder = test_temp_folder();
    }
    void TearDown() override {
        // Takes render targets off until the call returns false, so a test that stopped in
        // mid-render leaves none set when render_free runs.
        while (surface_reset_target()) {
        }
        render_free();
        shader_clear();
        render_shader_obj = noone;
        ActionsTest::TearDown();
        language_map = languages[0];
        language_english_map = languages[1];
    }
    // Exports with the dialog answering path (and the boxes after it "ok"); gives the image read back.
    static Image export_to(const std::string& path) {
        answer({path, "ok"});
        script_execute(ScriptByName{"action_preview_exportimage_save"});
        Image image;
        // The load's result is dropped, so a caller has to check the size before reading pixels;
        // the failed-write test ignores the image altogether.
        image_load(path, image);
        return image;
    }
    static int alpha(const Image& image, int x, int y) {
        // Four bytes a pixel, row after row, alpha last. In a 256 by 256 image the pixel (255,
        // 255) gives 65535 * 4 + 3 = 262143, the last byte.
        return image.pixels[std::size_t((y * image.width + x) * 4 + 3)];
    }
};

}  // namespace

TEST_F(ImageExport, TheImageHasTheExportSizeAndItsAlphaFollowsTheBackgroundSwitch) {
    const struct {
        double size;
        bool background;
    } rows[] = {{256, true}, {512, false}, {1024, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        app->setting_preview_export_size = r.size;
        app->setting_preview_background = r.background;
        const std::string path = folder + "export" + std::to_string(int(r.size)) + ".png";
        const Image image = export_to(path);
        ASSERT_EQ(image.width, int(r.size));
        ASSERT_EQ(image.height, int(r.size));
        const int s = int(r.size);
        EXPECT_EQ(alpha(image, 0, 0), r.background ? 255 : 0);
        EXPECT_EQ(alpha(image, s - 1, s - 1), r.background ? 255 : 0);
        EXPECT_EQ(alpha(image, s / 2, s / 2), 255);
        if (r.background) {
            // Counts every pixel that isn't fully opaque, since edges and shaded areas could be
            // translucent while the three sampled points are not.
            int translucent = 0;
            for (int y = 0; y < s; y++)
                for (int x = 0; x < s; x++) translucent += alpha(image, x, y) != 255;
            EXPECT_EQ(translucent, 0);
        }
        if (r.size == 256) {
            EXPECT_TRUE(matches_reference(image, "preview_export_256"));
        }
    }
    EXPECT_EQ(logged("Export image"), 3);
    EXPECT_EQ(logged("Size: 512"), 1);
    EXPECT_EQ(logged("Size: 1024"), 1);
    // Each export shows its own notification, whose button opens its file.
    const std::vector<int> shown = instance_ids(obj_snackbar);
    // Fatal, because front() needs a non-empty list. The newest record comes first, so the 1024
    // row must stay last in the table.
    ASSERT_EQ(shown.size(), 3u);
    const Snackbar& newest_note = *rec<Snackbar>(shown.front());
    EXPECT_EQ(newest_note.label, "snackbarsaveimage");
    EXPECT_EQ(newest_note.snackbar_action1_name, "snackbaropenimage");
    EXPECT_EQ(newest_note.snackbar_action1, script_open_url.id());
    EXPECT_EQ(newest_note.snackbar_action1_value, Value(folder + "export1024.png"));

    // The work targets were freed at the export size; the view's next render makes them again.
    EXPECT_EQ(render_surface[0], noone);
    // 64 by 48 matches none of the export sizes, so a work target kept from an export would show
    // in the size read back.
    render_start(noone, noone, 64, 48);
    render_high();
    const int s = render_done();
    EXPECT_EQ(surface_get_width(s), 64);
    EXPECT_EQ(surface_get_height(s), 48);
}

TEST_F(ImageExport, ACancelDoesNothingAndAFailedWriteIsReportedNotCelebrated) {
    // An empty answer list makes the save dialog act as cancelled.
    answer({});
    action_preview_exportimage_save();
    EXPECT_EQ(logged("Export image"), 0);

    testing::internal::CaptureStderr();
    // The folders don't exist, so the write fails; the last check makes sure the export didn't
    // create them on the way.
    export_to(folder + "missing/folder/image.png");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("errorimagesave"), std::string::npos) << shown;
    EXPECT_EQ(logged("Could not export image"), 1);
    EXPECT_EQ(instance_number(obj_snackbar), 0);
    EXPECT_FALSE(fs::exists(folder + "missing"));
}
