#include "model/model_files.h"

// No model can be open before the element model and its files exist: nothing to save.
bool model_save(const std::string&) { return false; }
void model_backup() {}
