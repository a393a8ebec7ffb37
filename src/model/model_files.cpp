#include "model/model_files.h"

// No model can be open before the element model and its files exist: nothing to save.
void model_startup() {}
bool model_save(const std::string&) { return false; }
void model_backup() {}
