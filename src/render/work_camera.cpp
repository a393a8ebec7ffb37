/*
 * Finds the active work camera's record and holds two runtime camera ids, which start at -1.
 */
#include "render/work_camera.h"

int cam_window = -1, cam_render = -1;

WorkCamera* view_cam() { return app_cameras() ? rec<WorkCamera>(app_cameras()->view_cam) : nullptr; }
