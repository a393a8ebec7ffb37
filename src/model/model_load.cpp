#include "model/model_files.h"

// Models are read by the model files code, which is not built yet: nothing is opened.
void model_load(const std::string&) {}
