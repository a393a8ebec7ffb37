#pragma once

// Makes the runtime cameras and the two work cameras.
void camera_startup();
