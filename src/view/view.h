// The 3D view: its record, its place between the docking panels (sharing the height with the UV
// editor), its frame and bars, and the mouse over it: orbiting, flying, zooming and picking.
// Everything runs in the Draw, once per frame, from the panel area.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runtime/draw_batch.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "settings/settings_state.h"
#include "util/vectors.h"

// What the view's image is drawn from, besides the settings: its size, the program mode, the
// camera, the model's revision, the theme's colours of the sky and the ground, and the time
// while something in the picture moves with it.
struct ViewPicture {
    double width = 0, height = 0;
    int mode = -1;
    struct Eye {
        int camera = -1;
        point3D from{};
        double look_xy = 0, look_z = 0, roll = 0;
        bool operator==(const Eye&) const = default;
    } eye;
    std::uint64_t model = 0;
    std::array<int, 5> colours{};
    double time = 0;
    bool operator==(const ViewPicture&) const = default;
};

struct View : Record {
    static constexpr int object_index = obj_view;
    int surface = noone;         // the rendered image, drawn again only when its picture changed
    int surface_select = noone;  // the selection mask kept for the border pass
    // What surface was drawn from, and whether it was drawn at all.
    ViewPicture picture;
    SettingsState picture_settings;
    bool picture_drawn = false;
    // The picture was drawn as one of many while the camera moved or the model changed frame
    // after frame, in frame picture_frame (of the frame loop), to be drawn finished once it
    // stands still.
    bool picture_moving = false;
    long long picture_frame = 0;
    // The picture was drawn for a change of the model, in the frame before if still true.
    bool picture_model_changed = false;
    bool overlay_shown = false;  // this frame's manipulators and markers wait on render_overlay
    // The part of render_overlay they were drawn on: all the next frame clears, and all
    // view_overlay_show lays over the image.
    DrawBounds overlay_area;
    bool mouseon = false;        // the pointer is over the view, off its bars
    // The manipulator handle under the pointer this frame and last frame (a value id, -1 for
    // the uniform scale ring, noone for none)
    int control_mouseon = noone, control_mouseon_last = noone;
    std::string focus_name;  // the id as text, which the view writes into window_focus
};

// The obj_view record type.
RecordType view_record_type();
// Create handler: the fields at rest.
void view_event_create(Record& view);
// The view's box and drag state at rest, and view_main made.
void app_startup_interface_views();
View* view_main();

// Lays out the view between the panels, runs the UV editor divider, and draws the UV editor
// and the view.
void view_area_draw();
// Draws the view in its box: background, image, export bars, bars; runs its render and input.
int view_draw(View& view);
// The view's image (view_update_surface), then the mouse: orbit, fly, wheel, click.
void view_update(View& view, int camera);

// Nothing drawn over the view area takes the pointer: no popup, notification or context menu.
bool view_pointer_free();
// The faint background pattern in 192-pixel tiles from the box's top left; the last row and
// column may reach past the box.
void view_draw_pattern(double x, double y, double width, double height);

// Drag tooltips go to the panels' tooltip, which sits above the view.
extern void (*view_tip_hook)(const std::string& text, double x, double y, bool force_right);

// Box of the tool set bar in a view box: vertical at the top left, horizontal when the view is
// too short for it.
struct ViewBox {
    double x, y, w, h;
};
ViewBox view_toolbar_box(double x, double y, double h);
// Box of the snap bar, width wide, in a view box of the given left, top and width: centred at the
// top unless it would lie over the tool set; then just right of the tool set or, where the view
// is too narrow for that and the tool set lies across it, below the tool set; a view too small
// for either keeps it centred.
ViewBox view_snapbar_box(const ViewBox& tools, double x, double y, double view_width, double width);
