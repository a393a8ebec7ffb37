// Putting the model root into a known state.
#pragma once

// The root without a model: save id "root", the save id seed from the generator, an empty part
// list, no texture, file, folder or name, nothing edited, unchanged, an empty queue of shapes
// waiting for their vertex buffers.
void model_root_startup();
// Empties the open model: every element and texture is destroyed, the history cleared, the root's
// value tables, the camera and the popups put back, and the recovery offer closed; the memory
// they held goes back to the system. The caller gives the new model its file, folder and
// texture straight after.
void model_reset();
// Closes the open popup at once and centres every popup; the popups install it at start-up.
extern void (*model_reset_popups_hook)();
// Flags the texture list for rebuilding at the next Step, and with reset_preview the texture
// preview too: the model's textures were replaced or their files written. The application
// installs it at start-up.
extern void (*model_textures_changed_hook)(bool reset_preview);
