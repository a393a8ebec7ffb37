#pragma once

// The runtime camera of the window's 2-D drawing (view 0), and the one every 3-D render uses.
extern int cam_window, cam_render;

// Makes the runtime cameras and the two work cameras.
void camera_startup();
