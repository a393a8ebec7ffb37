// Writing the model tree as a model file (.ormodel, also templates and backups) through the JSON
// writer. Orrelan reads these files too, so keys, their order and their forms never change.
// Points go out in index order x, y, z (z up), with no exchange; only the bend axis words and
// the wind limits use Orrelan's naming, in which y is up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Begins the text for the file and writes the root's keys: "name", the main texture, "player_skin"
// and "scale".
void model_save_start(const std::string& file);
// "parts" of the model root (always, also empty) or of a part (only when it has child parts).
void model_save_children(int record);
// The keys of one part object, its bend, its shapes and its child parts.
void model_save_part(int part);
// The keys of one shape object and its wind.
void model_save_shape(int shape);
// "texture", "texture_size" and "texture_scale": the root's main texture, or an element's own.
void model_save_texture(int record);
// The colour keys of a part or shape, each when it is not the default.
void model_save_colors(int element);
// The "bend" object of a part that bends on at least one axis.
void model_save_bend(int part);
// The "wind" object of a shape that sways.
void model_save_wind(int shape);
// Closes the top object and writes the text to the file in one piece; false when it could not
// be written.
bool model_save_done();
// The whole model's text, as model_save_start to model_save_done would write it, in memory.
std::vector<std::uint8_t> model_save_text();
