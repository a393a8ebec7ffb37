// Saving what the preview shows as a square PNG image of the export size.
#pragma once
#include <span>

#include "runtime/scripts.h"

// Asks for a file, renders the preview once more at the export size (ratio 1) from the active
// camera, writes the image and frees the render targets; then a notification whose button opens
// the image. A file that could not be written is reported as an error, never as a success.
void action_preview_exportimage_save();

// "action_preview_exportimage_save"; arguments are ignored.
std::span<const ScriptRef> image_export_action_scripts();
