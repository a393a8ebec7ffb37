// Actions of the settings that the toolbars and shortcuts change.
#pragma once

// Snapping on or off; the snap step of drags and value fields follows it.
void action_setting_snap(bool enabled);
