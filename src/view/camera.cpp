#include "view/camera.h"

// The cameras arrive with the viewport code.
void camera_startup() {}
