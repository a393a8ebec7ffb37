// Render targets kept at the size a caller needs.
#pragma once

// The surface to keep from now on: a new one of width x height (each at least 1) when the id is
// negative, freed or lost, the same id resized in place when only its size differs.
int surface_require(int surface, int width, int height);
