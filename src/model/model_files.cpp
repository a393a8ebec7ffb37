#include "model/model_files.h"

#include "model/model_reset.h"

// The recovery offer arrives with the model files.
void model_startup() { model_root_startup(); }

// No model can be open before the model files exist: nothing to save.
bool model_save(const std::string&) { return false; }
void model_backup() {}
