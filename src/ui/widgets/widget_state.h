// The application's widget state: the value a number field, meter or wheel had when its drag
// started, and which wheel drags.
#pragma once
#include <string>

struct WidgetState {
    double dragger_drag_value = 0, meter_drag_value = 0, wheel_drag_value = 0;
    // The name of the wheel that started the latest drag, and whether a wheel dragging was drawn
    // in this frame.
    std::string wheel_drag_name;
    bool wheel_drag_drawn = false;
};

// The application's widget state; null until the application record exists.
WidgetState* app_widgets();
