// The UV editor, shown below the 3D view in the modelling mode: the texture image of the edited
// element, panned with the left button and zoomed with the wheel, with the face nets of the
// shapes on it and the handles that drag the edited shape's texture area.
#pragma once
#include <cstddef>
#include <string_view>

struct ViewState;

// The view at its start values; once, from the interface start-up.
void uv_editor_startup();
// The goal zoom back to 1 and the goal offset to the image's centre; the first display runs it.
void uv_editor_reset_view();
// Draws and runs the UV editor in the box (window pixels, floored); its top edge is the divider
// to the view. Nothing happens for a box below one pixel.
void uv_editor_draw(double x, double y, double width, double height);

// The tooltip of a handle or of the new-area tool: the text and the box it belongs to; with
// hover_test only while the pointer is over the box. Installed by the interface.
extern void (*uv_editor_tip_hook)(std::string_view text, double x, double y, double w, double h, bool hover_test);

// The zoom range of the wheel, which also holds the first display's fit.
constexpr double uv_editor_zoom_min = 0.1, uv_editor_zoom_max = 100;
// The zoom that fits the image's larger side into the box's smaller side, 64 pixels short of
// each end; within the zoom range.
double uv_editor_fit_zoom(double width, double height, double image_width, double image_height);
// Wheel notches (+1 towards the user) change the goal zoom by 0.75 or 1.25 each, within range,
// and the goal offset so that the image point at (dx, dy) from the box's centre stays there.
void uv_editor_wheel(ViewState& v, int wheel, double dx, double dy);
// The texture scale the editor works with: 1 for one that is not a positive finite number.
double uv_editor_scale(double scale);
// The texel grid's strength, by the screen pixels one texel spans: 0 up to 5, 1 from 7.
double uv_editor_grid_alpha(double texel_pixels);
// The strength of the faint copies, by how many image-sized tiles span the box: 1 up to 10,
// 0 from 15.
double uv_editor_copies_alpha(double tiles);
// A corner text "[ x, y ]" written into the buffer; the view of it lasts as long as the buffer.
std::string_view uv_editor_corner_text(char* buffer, std::size_t size, int x, int y);
