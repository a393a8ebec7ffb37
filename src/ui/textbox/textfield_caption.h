// What the number field and the grouped fields share: the caption that a press holds and a
// sideways drag turns into a value, with the pointer hidden and put back where it was pressed.
#pragma once
#include <string_view>

// window_busy holds name followed by suffix ("press" or "drag"); builds no text.
bool textfield_busy_is(std::string_view name, std::string_view suffix);

// A left press on the caption: the field's name and "press" take the mouse.
void textfield_caption_press(std::string_view name);

// One frame of a held or dragged caption. Held: the resize pointer; a release ends it with
// nothing changed, sideways movement starts the drag from value. Dragging: the pointer hidden
// and put back, the movement times step added to the running value; a release ends it after
// this frame's change. True when a drag step ran, with difference the running value snapped
// and held to min..max, less value.
bool textfield_caption_hold(std::string_view name, double value, double step, double min, double max,
                            double snap_step, double& difference);

// The Step: a caption press or drag that no field answered for in the last Draw (its field is
// no longer drawn) lets the mouse go, so that the interface does not stay busy with the pointer
// hidden. After a pass that drew nothing it waits for the next Draw.
void textfield_release_unanswered();
