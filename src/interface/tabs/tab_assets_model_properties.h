// The Model properties category of the assets tab: the model's name, where it is stored (with a
// button that saves a model never saved, or opens the folder of a saved one), the player-skin
// switch and the scale of the whole model.
#pragma once
#include <string>
#include <string_view>

// Draws the category's rows from dy; each control runs its model action when changed.
void tab_assets_model_properties();

// ".../" + the last folder of folder + "/" + the file name of file, whatever separators either
// path has.
std::string model_location_text(std::string_view folder, std::string_view file);
