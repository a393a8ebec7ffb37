/*
 * Saves the preview as an image by running a high quality render at the export size, writing the
 * finished surface and then telling the user how it went. The render targets and the surface are
 * released before the outcome is examined, so a failed write cleans up as a successful one does.
 */
#include "actions/image_export.h"

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "render/high_quality_render.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "runtime/files.h"
#include "runtime/surfaces.h"
#include "settings/model_state.h"
#include "settings/settings_state.h"
#include "ui/panels/snackbar.h"
#include "view/icons.h"

namespace {

constinit const ScriptRef image_export_scripts[] = {
    {"action_preview_exportimage_save", &script_of<action_preview_exportimage_save>},
};

}  // namespace

std::span<const ScriptRef> image_export_action_scripts() { return image_export_scripts; }

void action_preview_exportimage_save() {
    const std::string path = file_dialog_save_image(app_model()->model_name);
    // An empty path means no file was chosen; leaving here keeps the render targets untouched.
    if (path.empty()) return;
    const double size = app_settings()->setting_preview_export_size;
    log("Export image", path);
    log("Size", size);

    render_start(noone, noone, size, size);
    render_high();
    const int surface = render_done();
    // The user's file: a link there is written through and stays.
    const bool saved = surface_save(surface, file_write_target(path));
    // The work targets are at the export size now; the next view render makes them again.
    render_free();
    surface_free(surface);
    // The shared id may still name the surface just freed, so it is cleared before other code can
    // draw with it.
    if (render_target == surface) render_target = noone;

    if (!saved) {
        log("Could not export image", path);
        error("errorimagesave", path);
        return;
    }
    Snackbar* s = rec<Snackbar>(new_snackbar(icon_success, "snackbarsaveimage", "", snackbar_variant_success, 5));
    if (!s) return;
    // The button runs the script with the saved path as its value.
    s->snackbar_action1_name = "snackbaropenimage";
    s->snackbar_action1 = script_open_url;
    s->snackbar_action1_value = path;
}
