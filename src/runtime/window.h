// The program's window and its OpenGL 3.3 context.
#pragma once
#include <string>

// A rectangle of the screen, and the frame a window manager puts round a window's drawing area.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// Where a window whose drawing area would be width x height goes in a display's usable area: at
// that size where it fits with its frame, else as large as fits, and centred, frame and all. The
// result is the drawing area's rectangle.
WindowRect window_fit(const WindowRect& usable, int width, int height, const WindowBorders& borders);

// Makes the SDL window with an OpenGL 3.3 core context, 1280 x 800 where the display's usable
// area has room for it, else as large as fits, centred on that area.
bool window_startup(const std::string& caption);
void window_shutdown();
// The native SDL_Window pointer, handed to Data/window.so.
void* window_handle();
bool window_exists();
void window_set_caption(const std::string& caption);
std::string window_get_caption();
// The drawing area's size in pixels; 0 while the window has no area (minimised) or no window.
int window_get_width();
int window_get_height();
// The window's position on the screen.
int window_get_x();
int window_get_y();
// Moves and sizes the window (size in drawing-area pixels); nothing when it already has that
// rectangle, so re-applying the current one never fights the window manager.
void window_set_rectangle(int x, int y, int width, int height);
void window_set_min_size(int width, int height);
void window_set_min_width(int width);
void window_set_min_height(int height);
// Drawing-area pixels per window point (above 1 on high-density screens).
double window_pixel_scale();
// Rebuilds the display after a resize: the viewport on the whole drawing area, and vertical
// synchronisation on or off. Multisampling is not used, so its level is ignored.
void display_reset(int antialias, bool vsync);

// Cursor shapes, on SDL's system cursors; cr_none hides the pointer.
constexpr int cr_default = 0, cr_none = -1, cr_beam = -4, cr_size_ns = -7, cr_size_nwse = -8, cr_size_we = -9,
              cr_handpoint = -21, cr_size_all = -22;
// An unknown constant shows the arrow.
void window_set_cursor(int cursor);
int window_get_cursor();
bool window_has_focus();
// Dots per inch of the display the window is on, across and down; 96 when the system gives none.
double display_get_dpi_x();
double display_get_dpi_y();
// Swaps the drawn frame to the screen.
void window_swap();
// Whether the back buffer keeps its pixels through a swap (asked of EGL where it offers it), so
// a frame need copy into it only what changed.
bool window_back_buffer_kept();
// Whether the window's picture was lost since the last call: the window was shown again,
// uncovered or resized, and the next frame goes to it whole.
bool window_picture_lost();
