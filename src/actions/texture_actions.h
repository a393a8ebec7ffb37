// The textures of the model: adding an image, removing a texture, selecting one, making one the
// main texture (each an undo step), and reloading or replacing a texture's image (none).
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"

// Makes the image file a texture of the model (new_tex asks before reusing a texture of the same
// file name, and copies the file into the model folder when the user keeps both). Undo destroys
// the texture it made and deletes the copy it made, only while that copy is unchanged on disk.
void action_texture_add(const std::string& file);
// Removes the texture the context menu was opened on; the elements that used it inherit again.
// The main texture is refused. The image file is never deleted.
void action_texture_remove();
// Selects the texture (res_edit), or clears the selection when it is the selected one.
void action_texture_select(int tex);
// Makes the texture the model's main texture; noone takes the context menu's texture.
void action_texture_set_main(int tex = noone);
// Reloads the context menu's texture from its file (textures_reload).
void action_texture_refresh();
// Loads the context menu's texture from another image file the user picks.
void action_texture_replace();
// Reloads the image of the texture, or of every texture when tex is noone, from its file. An
// image of another size brings the tree up to date and new vertex buffers to the shapes that
// show it. A file that no longer reads leaves the image and is told of; with once_per_file, only
// the first time for each version of the file.
void textures_reload(int tex, bool once_per_file);

extern const ScriptRef &script_action_texture_add, &script_action_texture_remove, &script_action_texture_select,
    &script_action_texture_set_main;
// "action_texture_add" (file), "action_texture_remove", "action_texture_select" (the list row's
// texture, read from listitem_value), "action_texture_set_main" ([texture]),
// "action_texture_refresh", "action_texture_replace".
std::span<const ScriptRef> texture_action_scripts();
