// The docking panels, their tabs, the tabs' categories and the popups as records: what the panels
// keep of each, which the settings file reads to store the panels' widths and the panel of each
// tab, the 3D view to lay itself out between the panels, and the controls below ui/panels read.
// They are drawn and changed by ui/panels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "util/vectors.h"

// The width a resize drag leaves a panel at least.
constexpr double panel_size_min = 288;
// A panel whose width came from the settings file gives up width, down to panel_shown_min, while
// the view between the panels would be narrower than view_width_min: room for the view's tool set
// laid across it (16 + 329 + 16 pixels), down to an 800 pixel window with two panels open.
// Where even that leaves the view too narrow, the inner panels give way whole (Panel::collapsed).
constexpr double panel_shown_min = 220;
constexpr double view_width_min = 360;
// Wider than any screen: a width read from the settings file is kept within it.
constexpr double panel_size_max = 16384;

struct Panel : Record {
    static constexpr int object_index = obj_panel;
    std::string location;   // its key in panel_map: "left", "left_secondary", "right" or "right_secondary"
    double size = 0;        // the width it opens to while it holds tabs, as the user last set it
    double size_real = 0;   // the width it takes this frame
    // Its tabs in strip order; entries from tab_list_amount on are left over from removals.
    std::vector<int> tab_list{noone};
    int tab_list_amount = 0;
    int tab_selected = -1;  // the shown tab's index; valid while tab_list_amount > 0
    double glow = 0;        // the drop hint along its outer edge, 0 to 1
    double list_glow = 0;   // the drop hint on the free part of its tab strip, 0 to 1
    // The width came from the settings file and the user has not resized the panel since: it is
    // shown only as wide as the window leaves room for, while size keeps what was stored.
    bool size_stored = false;
    // This frame the window is too narrow for it beside the view and the other panels: it takes
    // no width, keeping its tabs for when the window widens.
    bool collapsed = false;
};

struct Tab : Record {
    static constexpr int object_index = obj_tab;
    int script = noone;  // draws the whole content in place of header and categories
    int panel = noone;   // the panel it lies in or opens in; kept while it is hidden
    bool show = false;   // it lies in its panel's tab list
    bool closeable = true;
    double glow = 0;  // the highlight of its entry in the strip while a dragged tab is over it
    int category_amount = 0;
    std::vector<int> category{noone};  // its categories in order; valid below category_amount
    double scrollbar_margin_goal = 0;  // 1 while its scrollbar is needed
    double scrollbar_margin = 0;       // the room made for the scrollbar, eased towards the goal
    int scroll = noone;                // its own scrollbar record
    int header_script = noone;
};

// A category of a tab's content: a titled group that opens and closes.
struct Category : Record {
    static constexpr int object_index = obj_category;
    std::string name;     // language key of the title, and the base of its widgets' names
    int script = noone;   // draws the body
    bool show = false;    // expanded
    bool enabled = true;  // laid out at all
    std::optional<vec3> copy;  // the values its copy entry took, for categories that offer one
    std::string close_name;    // name + "close", its collapse button's name, made on first use
};

struct Popup : Record {
    static constexpr int object_index = obj_popup;
    std::string name;     // "colorpicker", "about"
    int script = noone;   // draws the inside every frame
    double width = 0, height = 0;
    bool block = false;   // holds window_busy while open, so nothing else reacts
    double offset_x = 0, offset_y = 0;  // of its centre from the window's, changed by dragging
    std::string busy;     // "popup" + name: what it holds window_busy with, and its trace name
    std::string value_name;  // the colour picker: the language key of the value it edits
    // The colour picker: the action run with each picked colour, the value's default and the
    // current colour.
    int value_script = noone;
    double def = noone, color = noone;
    // The colour picker: the colour's channels (or the numbers last typed for them), the hue,
    // saturation and brightness that place its marks (0 to 255), kept apart from the colour so a
    // hue survives grey and black, and its boxes; red, green, blue and hexadecimal form its Tab ring.
    double red = 0, green = 0, blue = 0;
    double hue = 0, saturation = 0, brightness = 0;
    int tbx_red = noone, tbx_green = noone, tbx_blue = noone, tbx_hue = noone, tbx_saturation = noone,
        tbx_brightness = noone, tbx_hexadecimal = noone;
};
