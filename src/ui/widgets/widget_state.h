// The application's widget state: the value a number field, meter or wheel had when its drag
// started.
#pragma once

struct WidgetState {
    double dragger_drag_value = 0, meter_drag_value = 0, wheel_drag_value = 0;
};

// The application's widget state; null until the application record exists.
WidgetState* app_widgets();
