// The Textures category of the assets tab: the preview of the selected texture, one row per
// texture of the model with its context menu, the selected texture's scale and the button that
// adds an image file as a new texture.
#pragma once

// Draws the category's rows from dy. The texture rows come from textures_list as the last Step
// made them; only the rows inside the content area draw and take the mouse.
void tab_assets_textures();
