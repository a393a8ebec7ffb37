// The defaults of every setting, and the start-up state given with them.
#pragma once

// Gives every setting but the texture filtering level its default, and resets the program mode,
// the toolbar line, the backup time and the snap step.
void settings_default();
