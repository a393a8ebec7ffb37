// The finished look: ambient occlusion, preview lights with shadows, the colour pass, their
// product, alpha repair and anti-aliasing, drawn between render_start and render_done.
#pragma once
#include <array>
#include <cstdint>

#include "runtime/value.h"
#include "util/vectors.h"

// The whole image into render_target; the work targets are kept for the next frame. With
// half_size_occlusion the occlusion and its blur run at half the render size
// (render_ssao_half_surface) and are brought up to render_surface[0] by depth and normal: a
// quarter of the work, for pictures redrawn while the user works, not for exported ones. With
// camera_moving as well (and no shadows) the picture is one of many while the camera moves: the
// colour pass writes the occlusion's depth, normal and brightness beside its colours (a world
// pass less), and the occlusion is worked out at a quarter of the size, blurred once at most and
// stretched smoothly: a sixteenth of the work, softer at the edges of shapes. With camera_moving
// and outlines asking for the shape outlines, the colour pass writes the outline's buffers too
// (render_outline_surface), leaving out shapes it leaves out, those of no opacity, and the
// anti-aliasing pass draws the outlines from them (see MovingOutlines). True when the image was
// drawn as one of many, to be drawn finished once the camera stands.
struct MovingOutlines;
bool render_high(bool half_size_occlusion = false, bool camera_moving = false, MovingOutlines* outlines = nullptr);

// The outlines asked of a moving camera's picture, and those its anti-aliasing pass drew from
// the colour pass's outline buffers: two full-screen passes and their targets less a frame. The
// selection border is drawn there too: around the shape buffer's shapes when the selection takes
// every shape drawn, otherwise around a mask of the selection drawn into select_mask (the caller's
// kept mask, noone or lost: a new one; the one to keep comes back). What was not drawn is left to
// view_shape_outline and render_select.
struct MovingOutlines {
    bool shapes = false, border = false;
    bool shapes_drawn = false, border_drawn = false;
    int select_mask = noone;
};
// Images render_high has drawn since the start: what a caller that keeps its image counts.
extern std::uint64_t render_high_count;
// A new width x height surface whose texels are random unit vectors of the positive octant,
// each channel the cut 255 x component, opaque.
int render_generate_noise(int width, int height);
// Where preview light 0, 1 or 2 stands, in single precision; light 2 is moved off the vertical
// axis by 0.1 in x so its camera has a usable up vector.
point3D render_light_position(int index, double range, double rotation);
// Whole blur passes for the setting: cut, never below 0.
int render_ssao_blur_pass_count(double passes);
// Blur passes run since the program started; tests count them.
extern long long render_ssao_blur_passes_run;
