// The static buffers drawn around the model: the ground grid, the axis line and arrow, the
// letters X, Y and Z, and the sky sphere. Made once at start-up and kept for the run.
#pragma once

// Line lists in the plane z = 0, each opening with four vertices at the origin (the three of
// vbuffer_start and one more), so its lines start at an even vertex. The grid is dark grey;
// the rest is white, to be tinted by the blend colour. noone until start-up.
extern int background_ground_vbuffer;       // 32 + 32 lines 8 apart, -128 to 128, none on an axis
extern int background_ground_axis_vbuffer;  // (-128, 0) to (128, 0)
extern int background_ground_arrow_vbuffer;  // an arrowhead along +x, tip at (20, 0)
extern int background_ground_x_vbuffer, background_ground_y_vbuffer,
    background_ground_z_vbuffer;  // letters 8 units wide, their top towards +x
// A sphere of radius 1 about the origin, its faces and normals turned inward.
extern int background_sky_vbuffer;

// Logs "Ground vbuffer init" and builds the six ground buffers.
void background_ground_startup();
// Logs "Sky vbuffer init" and builds the sky sphere.
void background_sky_startup();
