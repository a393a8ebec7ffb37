// File names held as texts; "\" and "/" both separate folders. An extension is the part of the
// name's last part from its last "." on, the "." included.
#pragma once
#include <string>

// name with its extension replaced by extension (which includes its "."); appended when the
// name's last part has none; an empty extension removes it.
std::string filename_new_ext(const std::string& name, const std::string& extension);
// name when no file exists under it, else the first free "base n.ext" for n = 2, 3, ...
// (the base and extension always those of name). Existence is asked of file_exists_lib.
std::string filename_get_unique(const std::string& name);
