// The application's state of the open model file: its name, folder and file, whether it is a
// temporary model or changed, the next timed backup and the shapes waiting for new buffers.
// It lies on the settings' floor: the recent list reads the open file and the defaults restart
// the backup timer.
#pragma once
#include <string>

#include "runtime/value.h"

struct ModelState {
    bool model_create_wait = false;
    bool model_temporary = false;
    bool model_temporary_backup = false;  // set only while a backup of a temporary model is written
    bool model_changed = false;
    double backup_next = 0;  // current_time at which the next automatic backup is due; 0: none
    std::string model_name;
    std::string model_folder;  // the open model's folder; "" when none is open
    std::string model_file;
    // The file a save would write over after an open that read only part of it: a save there asks
    // first, since what could not be read would be lost. "" otherwise.
    std::string model_read_in_part;
    int update_vbuffer_list = noone;  // ids of the shapes waiting for a new vertex buffer, oldest first
    // Parts without a name, or sharing one: warned about after a save
    bool warning_empty_part_names = false, warning_same_part_names = false;
};

// The application's model file state; null until the application record exists.
ModelState* app_model();
