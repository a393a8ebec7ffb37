// Putting the model root into a known state.
#pragma once

// The root without a model: save id "root", the save id seed from the generator, an empty part
// list, no texture, nothing edited.
void model_root_startup();
// Empties the open model: every element and texture is destroyed, the selection cleared and the
// root's value tables set to the defaults.
void model_reset();
