#include "bridge/filename_valid.h"

#include "runtime/text.h"

std::string filename_get_valid(const std::string& name) {
    std::string out = name;
    for (const char* c : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"}) out = string_replace_all(out, c, "");
    return out;
}
