// What the element editor's categories share: the edited element, the axis mapping of the
// labels x, y and z, and the rows of one control that most categories are made of. Each row
// takes its height, draws at the layout cursor and ends with tab_next.
#pragma once
#include <string_view>

#include "interface/tabs/tab_catalogue.h"
#include "interface/tabs/tab_rows.h"
#include "model/element_record.h"

// The limits and drag step of the editor's free number fields.
constexpr double element_editor_limit = 100000000, element_editor_drag_step = 0.1;

// The element whose values every row shows (the one selected last); null with none.
const ModelElement* element_editor_edited();
inline double editor_value(const ModelElement& el, int id) { return el.value[std::size_t(id)]; }
inline bool editor_flag(const ModelElement& el, int id) { return editor_value(el, id) > 0.5; }
// The tab's categories and text boxes.
ElementEditorTab& element_editor_boxes();

// The model axis that the per-axis control at label position 0, 1 or 2 (x, y, z) edits: the
// labels y and z swap the model's y and z while the interface calls the up axis y.
int element_editor_axis(int label);

// A 28-pixel row: the number field with an 86-pixel box, dragged by 0.1 per pixel, between min
// and the editor's limit. Nothing without its text box.
void element_editor_field(std::string_view key, double value, double min, double reset, double snap, int tbx,
                          int script, bool disabled = false);
// A meter row of a fraction shown in whole percents (halves to even) from 0 to 100; the script
// gets percents.
void element_editor_percent(std::string_view key, double fraction, double reset, int tbx, int script);
// A menu row of height 48: the caption, and the 28-pixel button showing text (and image) that
// opens the catalogue list key.
void element_editor_menu(std::string_view key, double value, std::string_view text, int script,
                         bool disabled = false, int image = noone);
