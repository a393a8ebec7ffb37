// Small widgets that each show one item of a collection: the scenery tile of the preview's
// background grid, the row of one of the model's textures, and the icon with a tooltip that such
// a row carries.
#pragma once
#include <string_view>

// The tile of entry index of the scenery list in (x, y, w, h), sizes rounded down: the preset's
// sky from its top to its bottom colour, an accent frame inside while it is the chosen preset,
// its name as the tooltip. A click chooses it (the action "action_preview_scenery"). Nothing
// for an index outside the list or a tile wholly outside the content area.
void draw_scenery_item(double x, double y, double w, double h, int index);

// The row of the texture record in (x, y, w, h): a 32 x 32 thumbnail fitted from its top-left
// corner, the file name and the image size; the main texture's row shows an icon 28 pixels left
// of its right edge. A press selects the texture as the edited one (res_edit), or clears that
// when it is. Nothing for a record that does not exist or a row wholly outside the content area.
void draw_texture_item(double x, double y, double w, double h, int texture);

// icon (a frame of the icon strip) centred on (x, y), turning from the tertiary to the secondary
// text colour while the mouse is over its 20 x 20 box, with tip as the tooltip of that box.
// name keys its animation and its trace line.
void draw_tooltip_icon(std::string_view name, double x, double y, int icon, std::string_view tip);
