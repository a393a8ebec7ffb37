#include "util/filenames.h"

#include "bridge/file_lib.h"
#include "runtime/value_text.h"

std::string filename_new_ext(const std::string& name, const std::string& extension) {
    // Separators and points are single bytes in UTF-8, so a byte scan finds the same characters.
    for (std::size_t i = name.size(); i > 0; --i) {
        char c = name[i - 1];
        if (c == '\\' || c == '/') break;
        if (c == '.') return name.substr(0, i - 1) + extension;
    }
    return name + extension;
}

std::string filename_get_unique(const std::string& name) {
    // A point in a folder name is no extension: such a name is numbered at its end.
    std::string base = filename_new_ext(name, "");
    std::string extension = name.substr(base.size());
    std::string candidate = name;
    for (int n = 2; file_exists_lib(candidate); ++n) candidate = base + " " + string(n) + extension;
    return candidate;
}
