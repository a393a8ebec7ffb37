// The interface icons: one table from icon id (a frame of the icon strip, data image image_icons) and
// name to a glyph of the Material Design Icons font (Data/Fonts/icons.ttf), by the glyph's name
// in that font's style sheet and its code point. The strip is rasterised from the font at 24
// pixels, one icon a frame, white with the glyph's coverage as alpha, centred on the origin.
// The view's tool bars and handles draw them too, so they lie on its floor.
#pragma once
#include <span>
#include <string_view>

// Icons by their use; the numbers are frames of the strip.
constexpr int icon_new = 1, icon_open = 2, icon_info = 3, icon_close = 4, icon_save = 7, icon_save_as = 8,
              icon_import = 9, icon_settings = 10, icon_help = 11, icon_arrow = 17, icon_block = 21,
              icon_add_block = 22, icon_plane = 23, icon_add_plane = 24, icon_plane_3d = 25, icon_add_plane_3d = 26,
              icon_part = 27, icon_edit = 28, icon_delete = 29, icon_copy = 30, icon_paste = 31, icon_reset = 32,
              icon_snap = 33, icon_shown = 34, icon_hidden = 35, icon_link = 36, icon_unlocked = 38,
              icon_locked = 39, icon_uv_editor = 41, icon_add_part = 42, icon_pin = 43, icon_undo = 47,
              icon_redo = 48, icon_add = 49, icon_refresh = 50, icon_success = 51, icon_texture = 53,
              icon_tool_pivot = 59, icon_tool_move = 65, icon_tool_rotate = 67, icon_sort_descending = 71,
              icon_sort_ascending = 72, icon_warning = 73, icon_tab_close = 74, icon_collapse = 75,
              icon_color = 76, icon_hidden_inherited = 78, icon_tool_scale = 79, icon_tool_select = 80,
              icon_recent = 81, icon_template = 82, icon_tool_transform = 83, icon_error = 84, icon_cut = 85,
              icon_replace = 86, icon_collapse_all = 87, icon_expand_all = 88, icon_overlay = 92,
              icon_donate = 93, icon_category_copy = 95, icon_category_paste = 96, icon_category_reset = 97,
              icon_colorpicker = 98;
// Frames of the strip: every id above has its frame; the others stay empty.
constexpr int icon_strip_frames = 99;

struct InterfaceIcon {
    int id;
    std::string_view name;   // "icon_close"
    std::string_view glyph;  // its name in the font's style sheet: "close"
    char32_t code;           // its code point in the font
};

// Every icon, by id.
std::span<const InterfaceIcon> interface_icons();
// The icon of an id or a name; null for none.
const InterfaceIcon* icon_find(int id);
const InterfaceIcon* icon_find(std::string_view name);

// The icon strip as a new sprite, from working_directory + "Data/Fonts/icons.ttf"; a font that
// cannot be read gives empty frames.
int icon_strip_make();
