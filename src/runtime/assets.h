// Assets by name, as the program asks for them.
#pragma once
#include <string>

// A shader program's asset index (shader_programs.h), else the id of a script added under the
// name (scripts.h); -1 when neither exists.
int asset_get_index(const std::string& name);
