// The derived values of a shape, from its value table and its part's derived values.
#pragma once
#include "model/element_record.h"

// Recomputes the shape below its part (whose own values are current): position and scale,
// texture in use and its size, colours, flags, corners, UV, the part's bend fields, matrices
// and wind. Writes FROM and TO into the value table, and flags the shape for a new vertex buffer
// when the part's bend angle changed since its previous walk.
void el_update_shape(ModelElement& shape, const ModelElement& part);

// The record a stored number names, noone for a number beyond the range of ids.
int element_record_id(double value);
// The texture in use: the TEXTURE value when it names a live texture, else the parent's.
int element_texture_resolve(double texture, int parent_res);
// The colours of an element (blend, opacity, brightness, mix) from its value table; when it
// inherits them, combined with its parent's (none for the model root).
void element_colors_update(PartDerived& d, const ValueTable& v, const PartDerived* parent);
void element_colors_update(PartDerived& d, const ElementValues& v, const PartDerived* parent);
// A texture's size in texture pixels, (w / scale, w / scale) from its image width; the default
// image's width when res is no live texture. A scale of 0 or less counts as 1.
vec2 element_texture_size(int res);
