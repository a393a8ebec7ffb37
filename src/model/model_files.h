// Saving and backing up the open model.
#pragma once
#include <string>

// An empty model under the root, and the offer to recover a temporary model left behind.
void model_startup();
// Opens a model; without a file the open dialog asks for one.
void model_load(const std::string& file = "");
// Saves the open model (asking for a file first when it is temporary); true when it was saved.
bool model_save(const std::string& file = "");
// Rotates the backups beside the model and writes the newest.
void model_backup();
