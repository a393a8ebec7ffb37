// The application's maths state: whether the last projection failed.
#pragma once

struct MathsState {
    double point3D_project_error = 0;
};

// The application's maths state; null until the application record exists.
MathsState* app_maths();
