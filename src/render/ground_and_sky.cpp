/*
 * Builds seven static vertex buffers and keeps their handles in globals for drawing code to read.
 * Each ground buffer goes through the same cycle: ground_begin opens it and adds a vertex, line
 * appends segments, and vbuffer_done closes it before the next begins. The sky comes ready from a
 * single sphere call. The two start-up functions share no buffer, so neither depends on the other
 * having run.
 */
#include "render/ground_and_sky.h"

#include "bridge/log.h"
#include "model/primitive_solids.h"
#include "model/triangles.h"
#include "model/vbuffers.h"
#include "model/vertex_writer.h"
#include "runtime/value.h"

int background_ground_vbuffer = noone, background_ground_axis_vbuffer = noone,
    background_ground_arrow_vbuffer = noone, background_ground_x_vbuffer = noone,
    background_ground_y_vbuffer = noone, background_ground_z_vbuffer = noone, background_sky_vbuffer = noone;

namespace {

constexpr int white = 16777215, black = 0, grid_colour = 4210752;

// Begins the buffer with its fourth origin vertex. A second start-up (tests) drops the first
// buffer rather than leaving it behind.
void ground_begin(int& variable, int origin_colour) {
    // Destroying comes before the assignment, which overwrites the old handle.
    vbuffer_destroy(variable);
    variable = vbuffer_start();
    vertex_add(point3D(0), vec3(0), vec2(0), origin_colour, 1);
}

// Flat coordinates in, z fixed at 0, so each shape lies in the ground plane.
void line(double x1, double y1, double x2, double y2, int colour) {
    vbuffer_add_line(point3D(x1, y1, 0), point3D(x2, y2, 0), colour);
}

}  // namespace

void background_ground_startup() {
    log("Ground vbuffer init");

    ground_begin(background_ground_axis_vbuffer, white);
    line(-128, 0, 128, 0, white);
    vbuffer_done();

    ground_begin(background_ground_arrow_vbuffer, white);
    line(-20, -24, -20, 24, white);
    line(-20, -24, 20, 0, white);
    line(-20, 24, 20, 0, white);
    vbuffer_done();

    ground_begin(background_ground_x_vbuffer, white);
    line(-4, -4, 4, 4, white);
    line(4, -4, -4, 4, white);
    vbuffer_done();

    // The stem runs from the origin to -x and both arms to +x.
    ground_begin(background_ground_y_vbuffer, white);
    line(0, 0, -4, 0, white);
    line(0, 0, 4, -4, white);
    line(0, 0, 4, 4, white);
    vbuffer_done();

    ground_begin(background_ground_z_vbuffer, white);
    line(-4, -4, -4, 4, white);
    line(-4, -4, 4, 4, white);
    line(4, -4, 4, 4, white);
    vbuffer_done();

    // The lines x = 0 and y = 0 are left to the axes drawn over them.
    ground_begin(background_ground_vbuffer, black);
    // Steps of 8 from -16 to 16 give -128 to 128: 33 positions, 32 once 0 is skipped.
    for (int i = -16; i <= 16; i++)
        if (i != 0) line(-128, 8 * i, 128, 8 * i, grid_colour);
    for (int i = -16; i <= 16; i++)
        if (i != 0) line(8 * i, -128, 8 * i, 128, grid_colour);
    vbuffer_done();
}

void background_sky_startup() {
    log("Sky vbuffer init");
    vbuffer_destroy(background_sky_vbuffer);
    background_sky_vbuffer = vbuffer_create_sphere(1, vec2(0), vec2(1), 16, true);
}
