// The range each element value is held to.
#pragma once
#include "model/element_record.h"

// The value limited to the range of its id. With an element, a bend angle is held between the
// element's bend minimum and maximum on that axis, and each of those two by the other.
double el_value_clamp(int id, double value, const ModelElement* el = nullptr);
// Within a value step: limits the bend angle on the axis of every element of the step to its
// bend range again, recorded as one more slot of the step.
void el_value_clamp_bend(int axis);
