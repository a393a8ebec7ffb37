/*
 * Shaders are searched first, so one hides a script of the same name.
 */
#include "runtime/assets.h"

#include "runtime/scripts.h"
#include "runtime/shader_programs.h"

int asset_get_index(const std::string& name) {
    int shader = shader_find(name);
    return shader >= 0 ? shader : script_get_index(name);
}
