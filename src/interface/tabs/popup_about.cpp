/*
 * Draws the about popup inside the box given by the panel state's dx, dy, dw and dh. The top band
 * holds the logo, the linked version, the date and the companion line; below it a Credits cursor
 * runs down three columns, and the donation button sits at the bottom right. Links are built once
 * from the credits' constants, and texts with an argument are kept in ArgText between frames. The
 * supporters come from beta_testers_list, read anew on each draw.
 */
#include "interface/tabs/popup_about.h"

#include <string>

#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "interface/interface_state.h"
#include "interface/startup_images.h"
#include "interface/tabs/about_credits.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/sprite_drawing.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/popup.h"
#include "ui/widgets/borderless_buttons.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "util/strings.h"
#include "view/icons.h"

int beta_testers_list = -1;

namespace {

constexpr const char *version = "1.0.0", *release_date = "12.01.2020", *companion = "Orrelan 1.2.6";

// A text with one argument, made again only when the language's text changes.
struct ArgText {
    const char* key;
    const char* arg;
    std::string pattern, text;
    const std::string& get() {
        const std::string& now = text_get(key);
        // The empty test covers the first call, when a pattern that is itself empty would
        // otherwise look unchanged. The comparison also catches a change of language while the
        // program runs.
        if (now != pattern || text.empty()) {
            pattern = now;
            text = text_get(key, arg);
        }
        return text;
    }
};
ArgText version_text{"aboutversion", version, {}, {}}, date_text{"aboutreleasedate", release_date, {}, {}},
    companion_text{"aboutforversion", companion, {}, {}};

// What the links hand to open_url, made once.
struct Link {
    std::string_view name;
    Value address;
    std::string tip;
};
// The name stays a view into the credits' constants, while the address and the tip are copies of
// the page.
Link link(const AboutPerson& p) { return {p.name, Value(std::string(p.page)), std::string(p.page)}; }
const Link product_link{{}, Value(std::string(about_product_page)), std::string(about_product_page)};
const Link development_link = link(about_development), branding_link = link(about_branding),
           thanks_link = link(about_special_thanks);

// The credits' layout cursor: headings, links and names placed by their bottom edge, each
// moving it down to the next.
struct Credits {
    double x, y;
    const InterfaceFonts& fonts;

    void heading(const char* key) {
        // A heading keeps to its column, 154 pixels wide.
        draw_label(label_fit(text_get(key), 154 - 8, fonts.font_subheading), x, y, fa_left, fa_bottom, c_text_tertiary,
                   a_text_tertiary, fonts.font_subheading);
        y += 26;
    }
    void person(const Link& l) {
        draw_button_text(l.name, x, y, script_open_url, l.address, l.tip, fonts.font_emphasis);
        y += 34;
    }
    void name(std::string_view text) {
        draw_label(text, x, y, fa_left, fa_bottom, c_text_secondary, a_text_secondary, fonts.font_emphasis);
        y += 19;
    }
};

Value popup_about_draw(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const InterfaceFonts& fonts = *app_fonts();
    const double x = p.dx, y = p.dy, w = p.dw, h = p.dh;

    draw_box(x, y, w, 128, false, c_overlay, a_overlay);
    if (draw_button_icon("aboutclose", x + w - 40, y + 8, 28, 28, false, icon_close)) popup_close();

    // Scaled down, so smoothed.
    gpu_set_tex_filter(true);
    // At 0.75 the 440 x 96 logo takes 330 x 72; its origin is its centre, so it spans y + 18 to y
    // + 90, inside the 128-pixel band.
    draw_sprite_ext(data_image(image_logo), 0, x + w / 2, y + 54, 0.75, 0.75, 0, c_white, draw_get_alpha());
    gpu_set_tex_filter(false);

    // The version and the date centred as one line; only the version is a link.
    const std::string& v = version_text.get();
    const std::string& d = date_text.get();
    const double vw = string_width_font(v, fonts.font_value);
    // Starts half the joint width left of the middle. With widths of 60 and 100 the version starts
    // 80 left of it and the date 20 left. No gap is added between the two.
    const double x0 = x + w / 2 - (vw + string_width_font(d, fonts.font_value)) / 2;
    draw_button_text(v, x0, y + 98, script_open_url, product_link.address, product_link.tip, fonts.font_value);
    draw_label(d, x0 + vw, y + 98, fa_left, fa_bottom, c_text_secondary, a_text_secondary, fonts.font_value);
    draw_label(companion_text.get(), x + w / 2, y + 117, fa_center, fa_bottom, c_text_secondary, a_text_secondary,
               fonts.font_value);

    // The columns start 64, 218 and 372 pixels from the popup's left edge. In the first, the
    // headings' bottoms fall at 188, 248 and 308, from steps of 26 and 34.
    Credits c{x + 64, y + 188, fonts};
    c.heading("aboutdevelopment");
    c.person(development_link);
    c.heading("aboutuibranding");
    c.person(branding_link);
    c.heading("aboutbetatesting");
    for (const AboutPerson& tester : about_beta_testing) c.name(tester.name);

    c.x += 154;
    c.y = y + 188;
    c.heading("aboutspecialthanks");
    c.person(thanks_link);
    // Takes back the link's step of 34 and uses a name's 19, so the first supporter stands at y +
    // 233, close below the link.
    c.y -= 34 - 19;
    const int supporters = ds_list_size(beta_testers_list);
    for (int i = 0; i < supporters; ++i) {
        c.name(ds_list_find_value(beta_testers_list, i).str());
        // After seven names the cursor moves to the third column, level with the thanks link. With
        // 15 supporters both columns end at y + 347: 233 + 6 * 19 and 214 + 7 * 19. The jump
        // happens once, so a longer list runs on down the third column.
        if (i == 6) {
            c.x += 154;
            c.y = y + 214;
        }
    }

    const double tw = string_width_font(text_get("aboutdonate"), fonts.font_button);
    if (draw_button_secondary("aboutdonate", x + w - (tw + 28 + 28 + 12), y + h - 36 - 8, 0, noone, icon_donate))
        open_url(std::string(about_donation_page));
    return {};
}

}  // namespace

// constinit makes the reference ready before any dynamic initialiser runs, so other files'
// start-up objects can use it.
constinit const ScriptRef script_popup_about_draw{"popup_about_draw", &popup_about_draw};
