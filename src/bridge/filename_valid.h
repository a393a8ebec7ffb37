// A text made fit to be a file name, for the names the program suggests for files.
#pragma once
#include <string>

// name without the characters a file name may not hold: \ / : * ? " < > |
std::string filename_get_valid(const std::string& name);
