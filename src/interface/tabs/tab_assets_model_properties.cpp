#include "interface/tabs/tab_assets_model_properties.h"

#include <algorithm>

#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "interface/tabs/tab_rows.h"
#include "model/model_files.h"
#include "model/model_root.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/model_state.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textfield.h"
#include "ui/textbox/textfield_num.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

namespace {

const ScriptByName script_model_name{"action_model_name"}, script_model_scale{"action_model_scale"},
    script_player_skin{"action_player_skin"};

std::string_view last_component(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The location line of the saved model, made again only when the model's paths change, so an
// idle frame allocates nothing.
struct Location {
    std::string folder, file, text;
    const std::string& get(const std::string& model_folder, const std::string& model_file) {
        if (text.empty() || folder != model_folder || file != model_file) {
            folder = model_folder;
            file = model_file;
            text = model_location_text(folder, file);
        }
        return text;
    }
} location;

// The caption of the location row with its colon, made again only when the language changes.
const std::string& location_caption() {
    static std::string caption;
    const std::string& text = text_get("assetsmodellocation");
    if (caption.size() != text.size() + 1 || caption.compare(0, text.size(), text) != 0) caption = text + ":";
    return caption;
}

}  // namespace

std::string model_location_text(std::string_view folder, std::string_view file) {
    std::string out = ".../";
    out += last_component(folder);
    out += '/';
    out += last_component(file);
    string_controls_to_spaces(out);  // one line, whatever the names hold
    return out;
}

void tab_assets_model_properties() {
    PanelState& p = *app_panels();
    ModelState& model = *app_model();
    const SettingsState& s = *app_settings();
    const InterfaceFonts& fonts = *app_fonts();
    AssetsTab& assets = app_interface()->assets_tab;
    const bool unnamed = model.model_name.empty();

    // The name; an empty one is kept and shown as an error until a name is typed. Out of editing
    // the box shows the model's name, also after a model is opened or made.
    tab_control(48);
    if (Textbox* tbx = rec<Textbox>(assets.model_properties.tbx_model_name)) {
        if (!(TextboxIdText(tbx->id) == app_window()->window_focus) && tbx->text != model.model_name) tbx->text = model.model_name;
        draw_textfield("assetsmodelname", p.dx, p.dy, p.dw, 28, Value(model.model_name), *tbx, script_model_name,
                       text_get("assetsmodelname"), "top", unnamed);
    }
    tab_next();
    if (unnamed) {
        tab_control(8);
        draw_label(label_fit(text_get("assetsemptymodelname"), p.dw, fonts.font_caption), p.dx, p.dy + 8, fa_left,
                   fa_bottom, c_error, 1, fonts.font_caption);
        tab_next();
    }

    // Where the model is stored, with the button that saves it or opens its folder.
    tab_control(40);
    draw_label(label_fit(location_caption(), p.dw - 28, fonts.font_value), p.dx, p.dy + 20, fa_left, fa_bottom,
               c_text_main, a_text_main, fonts.font_value);
    if (model.model_temporary) {
        draw_label(label_fit(text_get("assetsmodelnotsaved"), p.dw - 28, fonts.font_caption), p.dx, p.dy + 34, fa_left,
                   fa_bottom, c_error, 1, fonts.font_caption);
        if (draw_button_icon("assetssavemodel", p.dx + p.dw - 20, p.dy + 8, 24, 24, false, icon_save, noone, false,
                             "assetssavemodel"))
            model_save();
    } else {
        // A long folder or file name stops short of the folder button.
        draw_label_literal(label_fit(location.get(model.model_folder, model.model_file), p.dw - 28, fonts.font_caption),
                           p.dx, p.dy + 34, fa_left, fa_bottom, c_text_secondary, a_text_secondary,
                           fonts.font_caption);
        if (draw_button_icon("assetsopenfolder", p.dx + p.dw - 20, p.dy + 8, 24, 24, false, icon_open, noone, false,
                             "assetsopenfolder"))
            open_url(model.model_folder);
    }
    tab_next(0);

    tab_switch_row("assetsplayerskin", app_root()->player_skin, script_player_skin, "assetsplayerskinhelp");

    // While snapping, a pixel of drag never steps past the snap size.
    tab_control(28);
    const double step = s.setting_snap ? std::min(0.01, s.snap_value) : 0.01;
    if (Textbox* tbx = rec<Textbox>(assets.model_properties.tbx_model_scale))
        draw_textfield_num("assetsmodelscale", p.dx, p.dy, 86, app_root()->root_scale, step, 0.0001, 100000000, 1,
                           s.snap_value, *tbx, script_model_scale, false, p.dw);
    tab_next();
}
