// Actions of the preview tab.
#pragma once

// Chooses the scenery and copies its colours into the preview settings; the lights in use are
// its light colours that are not black. With no such scenery (noone) the colours stay as they are.
void action_preview_scenery(int scenery);
